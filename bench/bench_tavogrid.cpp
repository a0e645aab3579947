// The editable grid against a plain table view, both shown offscreen with the same row height and column
// widths: 100,000 rows x 8 columns filled cell by cell (TavoGrid through SetGridText, the plain view through
// QStandardItemModel::setData, much the faster of its two ways; setItem takes some fifty times longer), then
// scrolled from the first row to the last a page at a time with the view painted at each page (TavoGrid
// through its top row, the plain view through its scroll bar). After the runs, one line per step gives the
// seconds both ways and their ratio (the goal is 1.0 or less), and one line the heap in use per row after
// each fill (malloc's count of bytes in use, before and after).

#include "controls/tavo_grid.h"

#include "times_reporter.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QHeaderView>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QTableView>

#include <malloc.h>

#include <cstdio>
#include <memory>

using namespace vendora;

namespace {

constexpr int kRows = 100000;
constexpr int kCols = 8;

double g_heapPerRow[2] = {0, 0}; // TavoGrid, plain view

size_t heapInUse()
{
    return mallinfo2().uordblks;
}

QString cellText(int row, int col)
{
    return QString::number(row) + u'-' + QString::number(col);
}

struct Grid
{
    Grid()
    {
        grid = std::make_unique<TavoGrid>();
        grid->resize(900, 420);
        grid->setRows(kRows + 1);
        grid->setCols(kCols + 1);
        grid->show();
    }
    void fill()
    {
        for (int r = 1; r <= kRows; ++r)
            for (int c = 1; c <= kCols; ++c)
                grid->SetGridText(r, c, cellText(r, c));
    }
    void scroll()
    {
        const int page = std::max(1, grid->grid()->viewport()->height() / grid->grid()->rowHeight(0));
        for (int top = 1; top <= grid->maxTopRow(); top += page) {
            grid->setTopRow(top);
            grid->grid()->viewport()->repaint();
        }
    }
    std::unique_ptr<TavoGrid> grid;
};

struct Plain
{
    Plain()
    {
        model = std::make_unique<QStandardItemModel>(kRows, kCols);
        view = std::make_unique<QTableView>();
        view->resize(900, 420);
        view->setModel(model.get());
        // The grid's geometry, so that both paint the same cells on a page.
        const Grid shape;
        view->verticalHeader()->setDefaultSectionSize(shape.grid->grid()->rowHeight(0));
        view->verticalHeader()->setFixedWidth(shape.grid->grid()->verticalHeader()->width());
        for (int c = 0; c < kCols; ++c)
            view->setColumnWidth(c, shape.grid->grid()->columnWidth(c));
        view->show();
    }
    void fill()
    {
        for (int r = 0; r < kRows; ++r)
            for (int c = 0; c < kCols; ++c)
                model->setData(model->index(r, c), cellText(r + 1, c + 1));
    }
    void scroll()
    {
        QScrollBar *bar = view->verticalScrollBar();
        const int page = std::max(1, view->viewport()->height() / view->rowHeight(0));
        for (int top = 0; top <= bar->maximum(); top += page) {
            bar->setValue(top);
            view->viewport()->repaint();
        }
    }
    std::unique_ptr<QStandardItemModel> model;
    std::unique_ptr<QTableView> view;
};

template<typename Subject>
void fillRun(benchmark::State &state, int which)
{
    for (auto _ : state) {
        state.PauseTiming();
        auto subject = std::make_unique<Subject>();
        QCoreApplication::processEvents();
        const size_t before = heapInUse();
        state.ResumeTiming();
        subject->fill();
        QCoreApplication::processEvents();
        state.PauseTiming();
        g_heapPerRow[which] = double(heapInUse() - before) / kRows;
        subject.reset();
        state.ResumeTiming();
    }
    state.counters["heap_bytes_per_row"] = g_heapPerRow[which];
}

template<typename Subject>
void scrollRun(benchmark::State &state)
{
    Subject subject;
    subject.fill();
    QCoreApplication::processEvents();
    for (auto _ : state)
        subject.scroll();
}

void BM_Fill_TavoGrid(benchmark::State &state) { fillRun<Grid>(state, 0); }
void BM_Fill_PlainView(benchmark::State &state) { fillRun<Plain>(state, 1); }
void BM_Scroll_TavoGrid(benchmark::State &state) { scrollRun<Grid>(state); }
void BM_Scroll_PlainView(benchmark::State &state) { scrollRun<Plain>(state); }

BENCHMARK(BM_Fill_TavoGrid)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_Fill_PlainView)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_Scroll_TavoGrid)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_Scroll_PlainView)->Unit(benchmark::kMillisecond)->Iterations(2);

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    return bench::runWithTimes(argc, argv, [](const bench::TimesReporter &times) {
        for (const char *step : {"Fill", "Scroll"}) {
            const double grid = times.seconds(std::string("BM_") + step + "_TavoGrid");
            const double plain = times.seconds(std::string("BM_") + step + "_PlainView");
            if (grid > 0 && plain > 0)
                std::printf("%-6s TavoGrid %.3f s, plain view %.3f s, ratio %.2fx\n", step, grid, plain, grid / plain);
        }
        std::printf("heap per row after the fill: TavoGrid %.0f bytes, plain view %.0f bytes\n", g_heapPerRow[0], g_heapPerRow[1]);
    });
}
