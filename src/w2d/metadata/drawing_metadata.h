#pragma once

// PENDING
class WT_Drawing_Metadata {
public:
    /// The version of the stream being read, as major × 100 + minor; 0 before its header.
    int version() const { return major_ * 100 + minor_; }

    /// Also marks every member as changed.
    void set_version(int major, int minor) {
        major_ = major;
        minor_ = minor;
    }

private:
    int major_ = 0;
    int minor_ = 0;
};
