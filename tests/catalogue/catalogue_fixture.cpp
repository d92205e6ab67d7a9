/*
 * Sets up a machine for catalogue tests: drive C is a scratch folder, and the BIOS data area plus
 * a shared 8000h-byte buffer mapped at B800h act as an 80x25 colour text screen. The constructor
 * also prepares the catalogue and the window table before any test body runs. Listing, Names and
 * ScreenRow read FileCatalogue and that buffer back after the code under test has run. Run shells
 * out inside the scratch folder.
 */
#include "tests/catalogue/catalogue_fixture.h"

#include <cstdlib>

#include "machine/machine.h"
#include "platform/memory.h"
#include "textui/global_settings.h"
#include "textui/screen.h"
#include "textui/window_table.h"

namespace catalogue_test {

CatalogueTest::CatalogueTest()
    : pc_([this](machine::Settings& settings) { settings.drives = {{'C', folder_.path().string()}}; }) {
    // The BIOS data area of an 80x25 colour text screen, and its buffer at B800h.
    platform::WriteByte({0x0040, 0x0049}, 3);
    platform::WriteWord({0x0040, 0x004A}, 80);
    platform::WriteByte({0x0040, 0x0084}, 24);
    // Each lambda holds its own copy of the shared_ptr, so the buffer stays alive as long as the
    // bus keeps the device. Offsets are taken from B8000h, so the 8000h bytes cover exactly B8000h
    // to BFFFFh.
    machine::Bus::MemoryDevice text;
    auto buffer = text_buffer_;
    text.read = [buffer](uint32_t linear) { return (*buffer)[linear - 0xB8000]; };
    text.write = [buffer](uint32_t linear, uint8_t value) { (*buffer)[linear - 0xB8000] = value; };
    pc_->bus.MapMemory(0xB8000, 0xBFFFF, text);
    ResetScreenState();
    // If the catalogue cannot be allocated, the whole run aborts rather than one test failing.
    if (!AllocateCatalogue()) std::abort();
    BuildWindowTable();
    // PcxOnly is global, so it is cleared for each new fixture and a test that sets it does not
    // leak into the next.
    GlobalSettings.PcxOnly = false;
}

void CatalogueTest::Run(const std::string& command) const {
    // The command runs in a subshell after a cd into the scratch folder, so relative names land on
    // drive C. Standard error is dropped, and only the group's exit status is checked.
    const std::string line = "cd '" + folder_.path().string() + "' && (" + command + ") 2>/dev/null";
    ASSERT_EQ(std::system(line.c_str()), 0) << command;
}

// The name keeps its padding, giving lines such as "A       .PCX|1|320|200|4" that compare
// directly with FormatEntryName output.
std::string Describe(const FileEntry& entry) {
    return entry.Name.str() + "|" + std::to_string(entry.Kind) + "|" + std::to_string(entry.Width) + "|" +
           std::to_string(entry.Height) + "|" + std::to_string(entry.Depth);
}

std::vector<std::string> CatalogueTest::Listing() const {
    std::vector<std::string> lines;
    // Only the first Count entries are in use.
    for (uint16_t i = 0; i < FileCatalogue.Count; ++i) lines.push_back(Describe(FileCatalogue.Entries[i]));
    return lines;
}

std::vector<std::string> CatalogueTest::Names() const {
    std::vector<std::string> names;
    for (uint16_t i = 0; i < FileCatalogue.Count; ++i) names.push_back(FileCatalogue.Entries[i].Name.str());
    return names;
}

std::string CatalogueTest::ScreenRow(int row) const {
    std::string text;
    for (int column = 0; column < 80; ++column) {
        // Each cell is two bytes, character then attribute, so a row spans 160 bytes. Row 1,
        // column 0 is offset 0, and column c is at 2*c. Only the character bytes are kept.
        text.push_back(static_cast<char>((*text_buffer_)[static_cast<std::size_t>((row - 1) * 160 + column * 2)]));
    }
    return text;
}

}  // namespace catalogue_test
