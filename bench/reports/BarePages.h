// The floor of a printout: its pages painted straight onto a PDF file. The engine paints the
// pages once into a recorder, which keeps every text, line, box and picture as it reached the
// paint device, with its pen, brush and font; painting them again onto a PDF writer, without the
// engine's reading, laying out and measuring, is the least the same pages cost. The file is saved
// as the program saves every file, under a temporary name, synced and renamed: the wait for the
// disk is the same for both, and no part of the engine's.
#pragma once

#include "platform/report/ReportEngine.h"
#include "support/Floor.h"

#include <benchmark/benchmark.h>

#include <QSaveFile>
#include <QImage>
#include <QPageLayout>
#include <QPaintEngine>
#include <QPainter>
#include <QPdfWriter>

#include <memory>
#include <vector>

namespace velmora::bench {

// One drawing call of a page.
struct PageOp {
    enum class Kind { Text, Lines, Rects, Image } kind = Kind::Text;
    QFont font;
    QPen pen;
    QBrush brush;
    QPointF at;
    QString text;
    std::vector<QLineF> lines;
    std::vector<QRectF> rects;
    QRectF target;
    QImage image;
};

using PageOps = std::vector<PageOp>;

class RecordingEngine : public QPaintEngine {
public:
    explicit RecordingEngine(PageOps& ops) : QPaintEngine(AllFeatures), m_ops(ops) {}
    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    Type type() const override { return User; }
    void updateState(const QPaintEngineState& state) override
    {
        if (state.state() & DirtyFont)
            m_font = state.font();
        if (state.state() & DirtyPen)
            m_pen = state.pen();
        if (state.state() & DirtyBrush)
            m_brush = state.brush();
    }
    void drawTextItem(const QPointF& at, const QTextItem& item) override
    {
        PageOp op;
        op.font = m_font;
        op.pen = m_pen;
        op.at = at;
        op.text = item.text();
        m_ops.push_back(std::move(op));
    }
    void drawLines(const QLineF* lines, int count) override
    {
        PageOp op;
        op.kind = PageOp::Kind::Lines;
        op.pen = m_pen;
        op.lines.assign(lines, lines + count);
        m_ops.push_back(std::move(op));
    }
    void drawRects(const QRectF* rects, int count) override
    {
        PageOp op;
        op.kind = PageOp::Kind::Rects;
        op.pen = m_pen;
        op.brush = m_brush;
        op.rects.assign(rects, rects + count);
        m_ops.push_back(std::move(op));
    }
    void drawImage(const QRectF& target, const QImage& image, const QRectF&, Qt::ImageConversionFlags) override
    {
        PageOp op;
        op.kind = PageOp::Kind::Image;
        op.target = target;
        op.image = image;
        m_ops.push_back(std::move(op));
    }
    void drawPixmap(const QRectF& target, const QPixmap& pixmap, const QRectF& source) override
    {
        drawImage(target, pixmap.toImage(), source, Qt::AutoColor);
    }

private:
    PageOps& m_ops;
    QFont m_font;
    QPen m_pen;
    QBrush m_brush;
};

// A page that records what is painted on it, with the metrics of the PDF writer it stands for.
class RecordedPage : public QPaintDevice {
public:
    RecordedPage(const QPaintDevice& like) : m_like(like), m_engine(std::make_unique<RecordingEngine>(ops)) {}
    QPaintEngine* paintEngine() const override { return m_engine.get(); }
    PageOps ops;

protected:
    int metric(PaintDeviceMetric metric) const override
    {
        switch (metric) {
        case PdmWidth: return m_like.width();
        case PdmHeight: return m_like.height();
        case PdmWidthMM: return m_like.widthMM();
        case PdmHeightMM: return m_like.heightMM();
        case PdmNumColors: return m_like.colorCount();
        case PdmDepth: return m_like.depth();
        case PdmDpiX: return m_like.logicalDpiX();
        case PdmDpiY: return m_like.logicalDpiY();
        case PdmPhysicalDpiX: return m_like.physicalDpiX();
        case PdmPhysicalDpiY: return m_like.physicalDpiY();
        case PdmDevicePixelRatio: return 1;
        case PdmDevicePixelRatioScaled: return int(devicePixelRatioFScale());
        }
        return 0;
    }

private:
    const QPaintDevice& m_like;
    std::unique_ptr<RecordingEngine> m_engine;
};

class RecordingSink : public report::ReportRenderer::PageSink {
public:
    explicit RecordingSink(std::vector<std::unique_ptr<RecordedPage>>& pages) : m_pages(pages) {}
    QPaintDevice& metrics() override { return m_writer; }
    bool begin(QPainter& painter) override
    {
        m_pages.push_back(std::make_unique<RecordedPage>(m_writer));
        return painter.begin(m_pages.back().get());
    }
    bool newPage(QPainter& painter) override { return painter.end() && begin(painter); }
    bool end(QPainter& painter) override { return painter.end(); }

private:
    QPdfWriter m_writer{QStringLiteral("/dev/null")};
    std::vector<std::unique_ptr<RecordedPage>>& m_pages;
};

struct BarePages {
    std::vector<std::unique_ptr<RecordedPage>> pages;
    QPageLayout paper;
};

// The pages the engine would print now.
inline BarePages recordPages(report::ReportEngine& control)
{
    BarePages recorded;
    RecordingSink sink(recorded.pages);
    control.renderTo(sink, &recorded.paper);
    return recorded;
}

// The same pages painted straight onto the PDF file `pdf`.
inline void paintBare(const BarePages& recorded, const QString& pdf)
{
    QSaveFile file(pdf);
    if (!file.open(QIODevice::WriteOnly))
        return;
    {
        QPdfWriter writer(&file);
        writer.setPageLayout(recorded.paper);
        QPainter painter(&writer);
        for (size_t i = 0; i < recorded.pages.size(); ++i) {
            if (i > 0)
                writer.newPage();
            for (const PageOp& op : recorded.pages[i]->ops) {
                switch (op.kind) {
                case PageOp::Kind::Text:
                    painter.setFont(op.font);
                    painter.setPen(op.pen);
                    painter.drawText(op.at, op.text);
                    break;
                case PageOp::Kind::Lines:
                    painter.setPen(op.pen);
                    painter.drawLines(op.lines.data(), int(op.lines.size()));
                    break;
                case PageOp::Kind::Rects:
                    painter.setPen(op.pen);
                    painter.setBrush(op.brush);
                    painter.drawRects(op.rects.data(), int(op.rects.size()));
                    painter.setBrush(Qt::NoBrush);
                    break;
                case PageOp::Kind::Image:
                    painter.drawImage(op.target, op.image);
                    break;
                }
            }
        }
    }
    file.commit();
}

// The printout `control` holds, printed to PDF again and again beside its floor, the same pages
// painted straight onto the PDF file `barePdf`, within `budget` times the floor.
inline void printBesideBarePages(benchmark::State& state, report::ReportEngine& control, const QString& barePdf,
                                 double budget = 1.5)
{
    const BarePages pages = recordPages(control);
    AgainstFloor floor(state, budget);
    for (auto _ : state) {
        floor.floor([&] { paintBare(pages, barePdf); });
        floor.work([&] {
            if (control.print() != 0)
                state.SkipWithError(control.lastErrorText().toStdString().c_str());
        });
    }
    floor.report();
    state.counters["pages"] = control.lastPageCount();
}

} // namespace velmora::bench
