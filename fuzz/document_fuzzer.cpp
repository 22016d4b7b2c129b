// Fuzzing the laboratory document reader: whatever the bytes, reading
// neither crashes nor reads or writes outside its tables, and a document it
// accepts is one the program can work on: it writes back to the same seven
// blocks (its newest experiment's day count made to reach liveSlot) and
// extensions that read back to what it kept, and every experiment can be
// listed, drawn, merged and deleted. The spreads and comments it keeps
// agree with the experiments, and stay so through merging and deleting;
// its content makes sense as the reader's meaning check asks, after it was
// read and after every merge and deletion.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <optional>
#include <vector>

#include "documents/laboratory_document.h"
#include "experiments/averaging.h"
#include "experiments/comparison_graph.h"
#include "experiments/curve_graph.h"
#include "experiments/experiment_comparison.h"
#include "experiments/experiment_records.h"
#include "experiments/experiment_statistics.h"
#include "experiments/experiment_summary.h"
#include "model/canvas.h"
#include "model/experiment_store.h"
#include "model/screen_geometry.h"
#include "printing/comparison_page.h"

using namespace zym;

namespace {

// Draws nothing; keeps the pen honest.
class NullCanvas final : public Canvas {
public:
    void setForeColour(RgbColour) override {}
    void moveTo(int, int) override {}
    void lineTo(int, int) override {}
    void paintRect(const Rect&) override {}
    void frameRect(const Rect&) override {}
    void paintRegion(const Region&) override {}
    void drawPicture(int, const Rect&) override {}
    void setTextSize(int) override {}
    void setTextBold(bool) override {}
    void drawString(std::string_view) override {}
    void drawStringOutline(std::string_view) override {}
    int textWidth(std::string_view text) const override { return int(text.size()) * 7; }
};

void check(bool condition)
{
    if (!condition) std::abort();
}

// Every band holds its stored mean, which is the floor of its exact sum.
void checkSpreads(const ExperimentStore& s)
{
    for (int k = 1; k <= s.experimentCount; ++k) {
        const ExperimentSpread* spread = spreadAt(s, k);
        if (!spread) continue;
        const int e = experimentStart(s, k);
        for (int c = 0; c < kDaySeriesCount; ++c)
            for (int t = 0; t < spread->days(); ++t) {
                const int mean = seriesValue(s, DaySeries(c), e + t);
                const SeriesSpread& of = spread->series[size_t(c)];
                check(of.sum[size_t(t)] / spread->weight == uint64_t(mean));
                check(of.low[size_t(t)] <= mean && mean <= of.high[size_t(t)]);
            }
    }
}

// Every comment kept beside a label belongs to a stored experiment, is
// longer than the label and no longer than a comment can be, and begins
// with the label as the label reads.
void checkComments(Laboratory& lab)
{
    ExperimentStore& s = lab.store;
    check(s.comments.size() <= size_t(std::max<int>(s.experimentCount, 0)));
    const int16_t current = s.currentStart;
    for (int k = 1; k <= s.experimentCount; ++k) {
        const std::string* comment = commentAt(s, k);
        if (!comment) continue;
        check(comment->size() > size_t(kLabelLength) && comment->size() <= size_t(kMaxCommentLength));
        locateExperiment(lab, k);
        check(experimentLabelText(lab) == comment->substr(0, size_t(kLabelLength)));
        check(experimentComment(s, k) == *comment);
    }
    s.currentStart = current;
}

// The laboratory's agents and store pass the reader's meaning check.
void checkMeaning(const Laboratory& lab)
{
    static auto held = std::make_unique<LaboratoryDocument>();
    held->agentTable = lab.agentTable;
    held->agentCount = lab.agentCount;
    held->builtInAgentCount = lab.builtInAgentCount;
    held->store = lab.store;
    check(checkDocumentMeaning(*held).ok());
}

// What the extensions of a document give: its spreads and comments, written
// again after the seven blocks.
std::vector<uint8_t> extensionBytes(const std::vector<uint8_t>& written, size_t blocks)
{
    return std::vector<uint8_t>(written.begin() + long(std::min(blocks, written.size())), written.end());
}

}  // namespace

// Inputs as long as the longest document the reader takes, and one byte
// more, so that every extension is reached to its end; unless the command
// line says otherwise.
extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    for (int i = 1; i < *argc; ++i)
        if (std::string_view((*argv)[i]).starts_with("-max_len=")) return 0;
    static std::string maxLen = "-max_len=" + std::to_string(kLargestReadableDocument + 1);
    static std::vector<char*> args;
    args.assign(*argv, *argv + *argc);
    args.insert(args.begin() + 1, maxLen.data());
    args.push_back(nullptr);
    *argc = int(args.size()) - 1;
    *argv = args.data();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static auto document = std::make_unique<LaboratoryDocument>();
    static auto lab = std::make_unique<Laboratory>();
    static const ScreenGeometry geometry = standardScreenGeometry();
    static NullCanvas canvas;

    const std::span<const uint8_t> bytes(data, size);
    if (!decodeLaboratory(bytes, *document).ok()) return 0;

    installDocument(*lab, *document);
    const std::vector<uint8_t> written = encodeLaboratory(*lab);
    check(written.size() <= size);
    // The same seven blocks, but for the newest experiment's day count,
    // which is read as reaching liveSlot.
    const ExperimentStore& s = lab->store;
    const size_t blocks = 52 + size_t(InfectiousAgent::kEncodedSize) * lab->agentCount + 6 * size_t(s.liveSlot);
    check(blocks <= written.size());
    std::vector<uint8_t> expected(data, data + blocks);
    const int newest = experimentStart(*lab, s.experimentCount);
    const size_t at = 2 + size_t(InfectiousAgent::kEncodedSize) * size_t(lab->agentCount + 1) + 4 + 2 * size_t(newest - 1);
    check(at + 1 < expected.size());
    const auto days = uint16_t(s.liveSlot - newest);
    expected[at] = uint8_t(days >> 8);
    expected[at + 1] = uint8_t(days & 0xFF);
    check(std::equal(expected.begin(), expected.end(), written.begin()));
    // The extensions it writes are what it kept: read again, they give the
    // same bytes.
    {
        static auto again = std::make_unique<LaboratoryDocument>();
        static auto reread = std::make_unique<Laboratory>();
        check(decodeLaboratory(written, *again).ok());
        installDocument(*reread, *again);
        check(extensionBytes(encodeLaboratory(*reread), blocks) == extensionBytes(written, blocks));
    }

    checkSpreads(lab->store);
    checkComments(*lab);
    checkMeaning(*lab);

    CurveGraph graph(*lab, geometry, canvas);
    for (int k = 1; k <= lab->store.experimentCount; ++k) {
        locateExperiment(*lab, k);
        check(!experimentLabelText(*lab).empty());
        lab->individualCount = 1000;
        graph.state.graphScale = uint8_t(k % 4 + 1);
        graph.drawExperimentGraph(k * 37 % 101, 0);
    }
    // Every experiment's numbers, and the comparison the document keeps as
    // the window and the page draw it, with its table.
    std::vector<std::pair<std::string, std::optional<ExperimentNumbers>>> numbers;
    for (int k = 1; k <= lab->store.experimentCount; ++k) numbers.emplace_back("", experimentNumbers(lab->store, k));
    check(numbersTable(numbers).rows.size() == numbers.size());
    if (const std::vector<int>& compared = lab->store.comparedPositions; !compared.empty()) {
        const std::vector<ComparedCurve> curves =
            comparedCurves(*lab, compared.front(), std::vector<int>(compared.begin() + 1, compared.end()));
        drawComparisonPage(canvas, lab->store, {curves, lab->store.comparisonTitle});
        ComparisonFrame frame;
        frame.top = geometry.curveTop;
        frame.height = 300;
        frame.left = 10;
        frame.right = 990;
        frame.eraseTop = frame.top;
        frame.eraseBottom = frame.top + frame.height;
        drawComparison(canvas, lab->store, frame, curves);
        drawComparisonTable(canvas, frame.top + frame.height + 4, frame.left, frame.right, curves);
    }
    // Merging around the newest, then deleting down to one experiment.
    locateExperiment(*lab, lab->store.experimentCount);
    mergeExperiments(*lab);
    checkSpreads(lab->store);
    checkComments(*lab);
    checkMeaning(*lab);
    while (lab->store.experimentCount > 1) {
        locateExperiment(*lab, 1);
        check(deleteExperiment(*lab, lab->store.experimentCount));
        checkSpreads(lab->store);
        checkComments(*lab);
        checkMeaning(*lab);
    }
    check(experimentStart(*lab, 1) == ExperimentStore::kFirstStart);
    return 0;
}
