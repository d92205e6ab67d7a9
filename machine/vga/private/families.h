#pragma once
// The chip families, one accessor each, defined in the family's own file.

#include "machine/vga/private/chip_family.h"

namespace machine::vga {

const ChipFamily& PlainFamily();
const ChipFamily& VesaFamily();
const ChipFamily& TsengFamily();
const ChipFamily& AtiFamily();
const ChipFamily& TridentFamily();
const ChipFamily& GenoaFamily();
const ChipFamily& ParadiseFamily();
const ChipFamily& Video7Family();
const ChipFamily& AheadFamily();
const ChipFamily& ChipsTechFamily();
const ChipFamily& CompaqFamily();
const ChipFamily& MxicFamily();
const ChipFamily& RealtekFamily();
const ChipFamily& S3Family();
const ChipFamily& MatroxFamily();
const ChipFamily& OakFamily();
const ChipFamily& AdvanceLogicFamily();

}  // namespace machine::vga
