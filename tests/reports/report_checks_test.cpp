// The checks of the report form and the printer code screens at their boundaries.
#include "reports/printer_codes_screen.h"
#include "reports/report_setup.h"
#include "support/form_fixture.h"

namespace orv::test {
namespace {

TEST_F(FormFixture, ReportAndPrinterCodeChecksAcceptAndRefuseAtTheirBoundaries) {
  InstallReportChecks();
  InstallPrinterCodeCheck();
  const CheckCase cases[] = {
      {"report type 4", Check::ReportType, 1, 0, "4", Msg::ReportTypeInvalid, ""},
      {"copies 0", Check::ReportCopies, 1, 0, "0", Msg::CopiesRange, ""},
      {"printer code 256", Check::PrinterCode, 3, 0, "256", Msg::PrinterCodeTooLarge, ""},
      {"printer code 255", Check::PrinterCode, 3, 0, "255", 0, "", [] { CodeScreenMode = 2; },
       [] { return CodeEdit[22] == 255; }, Outcome::Next, 'N'},
  };
  for (const CheckCase& c : cases) {
    CodeScreenMode = 1;
    ExpectCheck(c);
  }
}

}  // namespace
}  // namespace orv::test
