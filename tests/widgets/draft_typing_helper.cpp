// Types a whole project into the wizard of a real application, in the folders its environment
// names, and once the last edit is in its draft prints, on one line, the draft's entry and what the
// wizard shows and holds (WizardTyping::state); then waits to be killed, as by a power cut.
#include "app_sandbox.h"
#include "nouveau/wizard_entry.h"
#include "saved/drafts.h"
#include "wizard_typing.h"

#include <QApplication>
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
    WizardTyping::typeProject(*wizard);

    Drafts& drafts = app->drafts();
    bool told = false;
    QObject::connect(&drafts, &Drafts::written, [&](const QString& entry) {
        if (told || entry != wizard->entry().entry() || wizard->entry().hasEditsToKeep() || drafts.pending() > 0)
            return;
        told = true;
        const QJsonObject report { { "entry", entry }, { "state", WizardTyping::state(*app, *wizard) } };
        std::puts(QJsonDocument(report).toJson(QJsonDocument::Compact).constData());
        std::fflush(stdout);
    });
    return QApplication::exec();
}
