/*
 * Makes the seeds for the documents fuzzer from one sample package: all of it, then each resource
 * alone, then each section without resources. `joined` writes a name, a newline, the text and a
 * form feed, which is what `membersOf` in the fuzzer splits at, so the two must change together.
 */
#include "fuzz/seeds.h"
#include "support/sample_documents.h"

namespace {

// Takes a copy, because it changes the separator.
std::string joined(support::SamplePackage package) {
    package.separator = '/';
    std::string input;
    for (const auto& [name, text] : package.members())
        input.append(name).append("\n").append(text).append("\f");
    return input;
}

}  // namespace

std::vector<fuzz::Seed> fuzz::seeds() {
    const support::SamplePackage everything = support::packageOfEverything();
    std::vector<Seed> all = {{"everything", joined(everything)}};

    // Small packages, in which a change is likelier to hit the one document that they have.
    for (const support::SampleSection& section : everything.sections) {
        for (const support::SampleResource& resource : section.resources) {
            support::SamplePackage single{.sections = {{section.name, {resource}}}};
            // Only a content definition also gets the package's elements and other members.
            if (resource.role == "content definition") {
                single.elements = everything.elements;
                single.others = everything.others;
            }
            all.push_back({resource.name, joined(single)});
        }
        all.push_back({section.name,
                       joined({.sections = {{section.name, {}, section.kind, section.elements}}})});
    }
    return all;
}
