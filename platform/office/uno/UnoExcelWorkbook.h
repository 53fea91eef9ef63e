#pragma once

#include "platform/office/ExcelWorkbook.h"
#include "platform/office/uno/OfficeLink.h"

#include <com/sun/star/lang/XComponent.hpp>

namespace platform::office {

// A Calc document loaded by our office, answering as Excel. Owns the loaded
// component and closes it when destroyed.
std::unique_ptr<ExcelWorkbook> makeUnoExcelWorkbook(std::shared_ptr<OfficeSession::Core> core,
                                                    Reference<css::lang::XComponent> component, int generation);

} // namespace platform::office
