/*
 * Writes each seed that the linked `fuzz::seeds()` returns to a file of its name, and exits with
 * failure at the first that cannot be written.
 */
#include "fuzz/seeds.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>

/// Replaces the directory named by the argument with one that holds the seeds.
int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "Usage: " << argv[0] << " DIRECTORY\n";
        return EXIT_FAILURE;
    }
    const std::filesystem::path directory = argv[1];
    // Removes whatever the directory held, so seeds no longer in the list do not linger.
    std::filesystem::remove_all(directory);
    std::filesystem::create_directories(directory);
    for (const auto& [name, content] : fuzz::seeds()) {
        std::ofstream file(directory / name, std::ios::binary);
        if (!(file << support::asText(content.run) << std::flush)) {
            std::cerr << "Cannot write " << directory / name << '\n';
            return EXIT_FAILURE;
        }
    }
}
