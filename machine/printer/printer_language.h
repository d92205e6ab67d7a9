#pragma once
// A printer command language as a page printer runs it: bytes in, finished pages out.

#include <cstdint>

namespace machine::printer {

class PrinterLanguage {
public:
    virtual ~PrinterLanguage() = default;
    virtual void Take(uint8_t byte) = 0;
    // The job is over: a page printed on is ejected.
    virtual void EndJob() = 0;
};

}  // namespace machine::printer
