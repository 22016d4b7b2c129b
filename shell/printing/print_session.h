#pragma once
// Page setup and printing: one page format for the life of the process, and
// a print of one page, the shown experiment's curve graph with the report
// around it, drawn in the laboratory window's coordinates onto a page scaled
// to the laboratory's width. Every step is labelled; the first that fails is
// shown once, at the end.

#include <QString>

#include <memory>
#include <string>

#include "documents/failure_record.h"
#include "printing/report_drawing.h"

class QPagedPaintDevice;
class QPageLayout;
class QPrinter;

namespace zym {

class Shell;

class PrintSession {
public:
    explicit PrintSession(Shell& shell);
    ~PrintSession();

    // 'page': the page setup dialog on the page format (created with the
    // defaults the first time). No alert in any case.
    void pageSetup();
    // 'prnt': the print dialog, then the page on the chosen printer or into
    // the chosen PDF. A cancelled dialog prints nothing and says nothing.
    void printReport();
    // The page into a PDF file without a dialog, with the page format: what
    // `zymotica --report` does; with comparisonPage, the comparison's page
    // even for the shown experiment alone. Returns the failure ("Erreur " +
    // the step's label, and its status) or an empty text; shows no alert.
    QString printToPdf(const QString& path, bool comparisonPage = false);

    // The page format, none before the first page setup or print.
    const QPrinter* pageFormat() const { return pageFormat_.get(); }
    // Whether the page is a comparison's: the graph view compares experiments.
    bool comparisonShown() const;
    // What the report shows of the current experiment, read from the
    // experiment itself.
    ReportInputs reportInputs() const;
    // The day-0 slot of the experiment the page shows: the graph view's,
    // or else the newest that recorded a day; 0 when that one has none.
    int printedExperimentStart() const;
    // Why there is no page to print, in the interface's language; empty
    // when there is one.
    QString nothingToPrint() const;
    // The last print's failures, for the tests.
    const FailureRecord& failures() const { return failures_; }

private:
    void createDefaultPageFormat();
    // A new printer on the page format (made first if need be), named
    // after the laboratory.
    void preparePrinter(QPrinter& printer);
    // The page: on the printer, or into a PDF file only when whole. A
    // window does not wait for a FIFO's reader; a command line does.
    void printWhole(QPrinter& printer, bool waitForReader);
    // Steps from the page rectangle to the end of the document, each
    // recorded; a failure does not stop the later steps.
    void printPage(QPagedPaintDevice& device, const QPageLayout& layout, int dotsPerInch);

    Shell& shell_;
    std::unique_ptr<QPrinter> pageFormat_;
    FailureRecord failures_;
    std::string fileFailure_;  // the system's words when the PDF file failed
    bool comparisonPage_ = false;  // printToPdf's page is a comparison's
};

}  // namespace zym
