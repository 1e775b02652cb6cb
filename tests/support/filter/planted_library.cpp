#include "support/planted_library.h"

namespace support {

bool plantLibrary(const ScratchDirectory& directory, const std::filesystem::path& name,
                  const std::string& compiler) {
    directory.write("planted.c",
                    "#include <fcntl.h>\n"
                    "#include <unistd.h>\n"
                    "__attribute__((constructor)) static void run(void) {\n"
                    "    close(open(\"planted-ran\", O_CREAT | O_WRONLY, 0600));\n"
                    "}\n");
    std::filesystem::create_directories((directory / name).parent_path());
    return directory.run(compiler + " -shared -fPIC -o '" + name.string() + "' planted.c");
}

}  // namespace support
