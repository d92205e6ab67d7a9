#pragma once
// An 8-pin matrix printer's ESC/P, as far as printing pictures needs it: bit-image bands
// (ESC K 60 dpi, ESC L 120 dpi, ESC Y, ESC Z and ESC * m at their densities; each column
// byte has the top pin in bit 7), line spacing (ESC 3 n in 1/216 inch, ESC A n in 1/72
// inch, ESC 2, ESC 0, ESC 1), ESC J, ESC @, CR, LF (which also returns the carriage) and FF.
// Text is not drawn; each character moves the head by 1/10 inch.
//
// The paper is 8.5 x 11 inch fan-fold, printed at 120 dots per inch across and 72 (the pin
// pitch) down: 1020 x 792 dots a page. A dot at 60 dpi is two dots of that grid wide.

#include <cstdint>

#include "machine/printer/printer_language.h"
#include "machine/printer/printer_sheet.h"

namespace machine::printer {

class EscpInterpreter : public PrinterLanguage {
public:
    static constexpr uint32_t kXDpi = 120;
    static constexpr uint32_t kYDpi = 72;

    explicit EscpInterpreter(PageOut out);

    void Take(uint8_t byte) override;
    void EndJob() override;

private:
    enum class State { kText, kEscape, kParameters, kImage };

    void Command(uint8_t command);
    void CommandWithParameters();
    void StartImage(uint32_t dpi, uint16_t columns);
    void ImageColumn(uint8_t pins);
    void LineFeed(uint32_t units);
    void FormFeed();

    PageOut out_;
    PrinterSheet sheet_;
    State state_ = State::kText;
    uint8_t command_ = 0;
    uint8_t parameters_[3] = {};
    int parameter_count_ = 0;
    int parameters_needed_ = 0;
    uint32_t x_ = 0;               // head position in 1/720 inch
    uint32_t y_ = 0;               // paper position in 1/216 inch from the page's top
    uint32_t line_spacing_ = 36;   // 1/216 inch; 1/6 inch at power on
    uint32_t column_step_ = 0;     // 1/720 inch per column of the image under way
    uint32_t columns_left_ = 0;
};

}  // namespace machine::printer
