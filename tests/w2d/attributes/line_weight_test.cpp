/*
 * Checks that binary streams hold a line weight as text at version 36 and as opcode 0x17 from 37.
 */
#include "w2d/attributes/line_weight.h"

#include "support/w2d_streams.h"

namespace {

using namespace support;

TEST(LineWeight, HasABinaryFormFrom0037) {
    expectForms(WT_Line_Weight(300), "\r\n(LineWeight 300)", "(LineWeight 300)", 36);
    expectForms(WT_Line_Weight(300), "\r\n(LineWeight 300)", bytes({0x17, le32(300)}), 37);
}

}  // namespace
