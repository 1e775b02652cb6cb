/*
 * Writes a C source whose constructor creates a file on loading, adds an empty function for each
 * given name, and compiles it as a shared library.
 */
#include "support/planted_library.h"

namespace support {

bool plantLibrary(const ScratchDirectory& directory, const std::filesystem::path& name,
                  const std::string& compiler, const std::vector<std::string>& functions) {
    std::string source =
        "#include <fcntl.h>\n"
        "#include <unistd.h>\n"
        "__attribute__((constructor)) static void run(void) {\n"
        "    close(open(\"planted-ran\", O_CREAT | O_WRONLY, 0600));\n"
        "}\n";
    for (const std::string& function : functions) source += "void " + function + "(void) {}\n";
    directory.write("planted.c", source);
    // A name such as a/b.so needs its folder before the compiler writes there.
    std::filesystem::create_directories((directory / name).parent_path());
    return directory.run(compiler + " -shared -fPIC -o '" + name.string() + "' planted.c");
}

}  // namespace support
