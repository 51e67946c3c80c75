// Types a whole project into the wizard of a real application, in the folders its environment
// names, and once the last edit is in its draft prints, on one line, the draft's entry and what the
// wizard shows and holds (WizardTyping::state); then waits to be killed, as by a power cut.
//
// draft_typing_helper typing: types on and on, a key every few milliseconds, and prints after
// each key the time it was typed (milliseconds since the epoch), to be killed at any moment.
#include "app_sandbox.h"
#include "saved/kept_entry.h"
#include "saved/drafts.h"
#include "wizard_typing.h"

#include <QApplication>
#include <QDateTime>
#include <QJsonDocument>

#include <cstdio>

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
#ifdef Q_OS_WIN
    // Where the test that starts it keeps the application's data on Windows (see AppSandbox).
    QStandardPaths::setTestModeEnabled(true);
#endif
    std::unique_ptr<MyApp> app = startApp();
    if (!QTest::qWaitForWindowExposed(&app->window()))
        return 1;
    auto* wizard = app->window().findChild<NouvellSimulation*>();
    if (application.arguments().contains(QStringLiteral("typing"))) {
        for (int round = 1;; ++round) {
            for (int step = 0; step < 8; ++step) {
                wizard->stepList()->setCurrentStep(step);
                const HeatGainStepView* view = wizard->stepView(step);
                for (int row = 0; row < view->rowCount(); ++row) {
                    for (Input2* input : view->inputs(row)) {
                        input->field()->setFocus();
                        input->field()->selectAll();
                        for (const QChar digit : QString::number(round * 1000 + row)) {
                            QTest::keyClick(input->field(), digit.toLatin1());
                            std::printf("%lld\n", QDateTime::currentMSecsSinceEpoch());
                            std::fflush(stdout);
                            QTest::qWait(3);
                        }
                    }
                }
            }
        }
    }
    WizardTyping::typeProject(*wizard);

    Drafts& drafts = app->drafts();
    bool told = false;
    QObject::connect(&drafts, &Drafts::written, [&](const QString& entry) {
        if (told || entry != wizard->kept().entry() || wizard->kept().hasEditsToKeep() || drafts.pending() > 0)
            return;
        told = true;
        const QJsonObject report { { "entry", entry }, { "state", WizardTyping::state(*app, *wizard) } };
        std::puts(QJsonDocument(report).toJson(QJsonDocument::Compact).constData());
        std::fflush(stdout);
    });
    return QApplication::exec();
}
