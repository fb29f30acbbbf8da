// From start to the login dialog shown, and from 确定 to the main window
// ready, on a book with 100,000 quotations (1,000,000 lines, 200,000 receipts).
#include "ui/application.h"
#include "app/loginstate.h"
#include "app/programfolder.h"
#include "db/datamodule.h"
#include "db/installation.h"
#include "login/loginfrm.h"
#include "main/main_frm.h"
#include "main/skin.h"
#include "ui/dialogs.h"

#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include "benchbooks.h"

using namespace qm;

namespace {

QElapsedTimer gProcessClock; // started first thing in main()

/// An installed program folder whose first book is the large book.
const QTemporaryDir &programFolder()
{
    static QTemporaryDir dir;
    static bool made = false;
    if (!made) {
        made = true;
        initialiseLoginState(dir.path());
        Installation::create(QStringLiteral("bench"));
        {
            Connection large(QStringLiteral("bench_make_large"));
            bench::openLargeBook(large);
        }
        const QString first = ProgramFolder::resolve(Installation::firstBookPath());
        QFile::remove(first);
        QFile::copy(bench::largeBookFile(), first);
        skin::writeRuntimePictures(dir.path() + QStringLiteral("/Resource"));
    }
    return dir;
}

/// What start-up does up to the login dialog on screen.
struct Started
{
    TDataModule1 module;
    Tmain_frm window{module};
    Started()
    {
        // The window's own first-login prompt would wait for a user; the
        // benchmark shows the login dialog itself instead.
        CurrentUser().set(QStringLiteral("-"), QString(), QString());
        module.OpenConnections();
        window.show();
        window.loginDialog()->show();
        QCoreApplication::processEvents();
        CurrentUser().set(QString(), QString(), QString());
    }
};

void BM_StartToLoginShown(benchmark::State &state)
{
    programFolder();
    for (auto _ : state) {
        Started started;
        benchmark::DoNotOptimize(started.window.isVisible());
    }
}
BENCHMARK(BM_StartToLoginShown)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_LoginToMainReady(benchmark::State &state)
{
    programFolder();
    for (auto _ : state) {
        state.PauseTiming();
        CurrentUser().set(QString(), QString(), QString());
        auto started = std::make_unique<Started>();
        TLoginFrm *login = started->window.loginDialog();
        login->cxTextEdit_Password->setText(QStringLiteral("bench"));
        state.ResumeTiming();
        login->cxButton_Login->click();   // switch the book, check the password
        started->window.ApplyLogin();     // what the main window does after OK
        QCoreApplication::processEvents();
        if (CurrentUser().UserName.isEmpty())
            state.SkipWithError("login failed");
        state.PauseTiming();
        started.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_LoginToMainReady)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

int main(int argc, char **argv)
{
    gProcessClock.start();
    qputenv("QT_QPA_PLATFORM", "offscreen");
    Application app(argc, argv);
    const qint64 applicationReady = gProcessClock.elapsed();
    programFolder(); // made outside the measured time
    {
        // The first start of a process pays for fonts and plugins once.
        QElapsedTimer first;
        first.start();
        Started started;
        std::fprintf(stderr, "process start to login dialog shown: %lld ms (application %lld ms + first start-up %lld ms)\n",
                     static_cast<long long>(applicationReady + first.elapsed()), static_cast<long long>(applicationReady),
                     static_cast<long long>(first.elapsed()));
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
