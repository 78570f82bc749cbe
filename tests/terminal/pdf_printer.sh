#!/usr/bin/env bash
# P to a PDF printer destination in the real program: the PDF library is opened by the
# running program when the job ends, and the PDF holds the report's pages. T with the
# worked example, P, the narrow report; the message window says where the report went.
. "$(dirname "$0")/lib/scenario.sh"

start_program "$work/run" - "ORVANTIS_PRINTER=report.pdf"
print_worked_example 1 1
send x
wait_for "Report written to report.pdf"
pages=$(pdfinfo "$work/run/report.pdf" | sed -n 's/^Pages: *//p')
(cd "$work/run" && "$program" report schedule --amount 100000 --rate 10 --years 30 \
  --per-year 12 --first 01/01/89 --type 1 --pdf expected.pdf)
[ "$pages" = "$(pdfinfo "$work/run/expected.pdf" | sed -n 's/^Pages: *//p')" ] ||
  fail "report.pdf has $pages pages, not those of orvantis report schedule --pdf"
text=$(pdftotext -layout "$work/run/report.pdf" -)
[[ $text == *'P & I payment                       $877.57'* ]] ||
  fail "report.pdf does not show the payment of the summary"
send Escape
wait_for "ENTER THE LETTER OF THE DESIRED FUNCTION"
passed
