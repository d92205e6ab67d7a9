#pragma once
// A machine for catalogue tests: drive C is a scratch folder, the program's heap holds the
// catalogue and the window table, and an 80x25 colour text buffer shows the scan window.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "catalogue/file_catalogue.h"
#include "tests/support/test_machine.h"

namespace catalogue_test {

class CatalogueTest : public ::testing::Test {
protected:
    CatalogueTest();

    // Writes a file into the scratch drive (sub-folders are made).
    void Write(const std::string& name, const std::string& bytes) const { folder_.Write(name, bytes); }
    std::filesystem::path Host(const std::string& name) const { return folder_.path() / name; }
    // Runs an external program in the scratch folder through the shell; fails the test when
    // it does not succeed.
    void Run(const std::string& command) const;

    // The catalogue's entries in use as "NAME|kind|width|height|depth" lines.
    std::vector<std::string> Listing() const;
    std::vector<std::string> Names() const;
    // Row `row` (1-based) of the text screen.
    std::string ScreenRow(int row) const;
    std::vector<uint8_t> ScreenCells() const { return *text_buffer_; }

    test_support::ScratchFolder folder_;
    std::shared_ptr<std::vector<uint8_t>> text_buffer_ = std::make_shared<std::vector<uint8_t>>(0x8000, 0);
    test_support::TestMachine pc_;
};

std::string Describe(const FileEntry& entry);

}  // namespace catalogue_test
