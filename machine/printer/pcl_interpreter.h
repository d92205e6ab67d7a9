#pragma once
// A LaserJet's PCL, as far as printing pictures needs it: raster graphics (ESC *t#R
// resolution 75, 100, 150 or 300 dpi, ESC *r#A start, ESC *rB or *rC end, ESC *b#M
// compression 0 or 2, ESC *b#Y skip rows, ESC *b#W a row of data with bit 7 of the first
// byte the leftmost dot, 1 = black), ESC E and FF. Other commands are read and skipped,
// their data bytes included.
//
// The page is letter size at the printer's 300 dots per inch: 2550 x 3300 dots, the raster
// starting at its top left corner. A raster dot at 75 dpi is a block of 4 x 4 dots.

#include <cstdint>
#include <string>
#include <vector>

#include "machine/printer/printer_language.h"
#include "machine/printer/printer_sheet.h"

namespace machine::printer {

class PclInterpreter : public PrinterLanguage {
public:
    static constexpr uint32_t kDpi = 300;

    explicit PclInterpreter(PageOut out);

    void Take(uint8_t byte) override;
    void EndJob() override;

private:
    enum class State { kText, kEscape, kGroup, kValue, kData };

    void Execute(uint8_t parameter);
    void SetResolution(int32_t dpi);
    void RasterRow();
    void FormFeed();
    void Reset();

    PageOut out_;
    PrinterSheet sheet_;
    State state_ = State::kText;
    uint8_t family_ = 0;         // the character after ESC: '*', '&', '('
    uint8_t group_ = 0;          // the lower-case letter after it: 't', 'r', 'b'
    int32_t value_ = 0;
    bool negative_ = false;
    bool fraction_ = false;      // digits after a decimal point are read and dropped
    bool ends_after_data_ = true;
    uint32_t data_left_ = 0;
    std::vector<uint8_t> row_;   // the data of the row being received
    bool row_command_ = false;   // the data belong to a raster row (not skipped)
    uint32_t dot_size_ = 4;      // printer dots per raster dot: 300 / resolution
    int compression_ = 0;
    uint32_t y_ = 0;             // the row the next raster row prints on
};

}  // namespace machine::printer
