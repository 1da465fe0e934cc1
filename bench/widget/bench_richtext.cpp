// The cost of the note's markup per keystroke: the editing client exports the whole note, and every
// client imports (through the whitelist) what the server reports, for notes of growing size.

#include "widget/model/RichTextMarkup.h"

#include <QGuiApplication>
#include <QTextDocument>

#include <benchmark/benchmark.h>

namespace {

/// A note of the given number of paragraphs, each with mixed Persian and Latin text in four spans.
QString note(int paragraphs)
{
    QString body;
    for (int i = 0; i < paragraphs; ++i) {
        body += QStringLiteral("<p direction=\"rtl\" textAlign=\"right\"><span fontWeight=\"bold\">") +
                QString::fromUtf8("بند ") + QString::number(i) + QStringLiteral("</span><span> ") +
                QString::fromUtf8("متن یادداشت با ") +
                QStringLiteral("</span><span color=\"#C62828\">Latin words 123</span><span fontStyle=\"italic\"> ") +
                QString::fromUtf8("و پایان جمله.") + QStringLiteral("</span></p>");
    }
    return QStringLiteral("<TextFlow version=\"3.0.0\" whiteSpaceCollapse=\"preserve\" "
                          "xmlns=\"http://ns.adobe.com/textLayout/2008\">") +
           body + QStringLiteral("</TextFlow>");
}

void BM_Import(benchmark::State &state)
{
    const QString markup = note(int(state.range(0)));
    QTextDocument document;
    for (auto _ : state)
        benchmark::DoNotOptimize(RichTextMarkup::importMarkup(markup, &document));
    state.SetBytesProcessed(int64_t(state.iterations()) * markup.size() * 2);
}

void BM_Export(benchmark::State &state)
{
    const QString markup = note(int(state.range(0)));
    QTextDocument document;
    RichTextMarkup::importMarkup(markup, &document);
    for (auto _ : state)
        benchmark::DoNotOptimize(RichTextMarkup::exportMarkup(&document));
    state.SetBytesProcessed(int64_t(state.iterations()) * markup.size() * 2);
}

} // namespace

BENCHMARK(BM_Import)->Arg(10)->Arg(100)->Arg(1000);
BENCHMARK(BM_Export)->Arg(10)->Arg(100)->Arg(1000);

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
