// Fuzz entry for the dialog and menu template readers: whatever the text, a template that parses
// must parse again, to the same template, from what the writer makes of it; a refused text must
// say what is wrong.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "res/DialogTemplate.h"
#include "res/MenuResource.h"
#include "tests/res/TemplateWriter.h"

namespace {

void Require(bool condition) {
    if (!condition) std::abort();
}

template <typename Template>
void RoundTrip(const std::string& text, kv::res::ParseResult (*parse)(const std::string&, Template&),
               std::string (*write)(const Template&)) {
    Template first;
    const kv::res::ParseResult r = parse(text, first);
    if (!r.ok) {
        Require(!r.error.empty());
        return;
    }
    const std::string written = write(first);
    Template second;
    Require(parse(written, second).ok);
    Require(second == first);
    Require(write(second) == written);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    RoundTrip(text, &kv::res::ParseDialogTemplate, &kv::res::test::WriteDialogTemplate);
    RoundTrip(text, &kv::res::ParseMenuTemplate, &kv::res::test::WriteMenuTemplate);
    return 0;
}
