#pragma once

#include <QString>
#include <QStringList>
#include <QTest>

// Notices with a path in them, as the application tells them, and what their lines must be.
namespace NoticeLines {

inline void addPathRows()
{
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("after");
    const QString saved = QStringLiteral("La fiche est enregistrée dans : ");
    QTest::newRow("sheet") << saved << "/tmp/brisaven-test-AbC123/Documents personnels/Brisaven.pdf" << "";
    QTest::newRow("damaged store")
        << "Certains projets n'ont pas pu être lus. Une copie du fichier est gardée dans : "
        << "/home/aïssatou.ɓaldé/.config/Brisaven/Brisaven.ini.damaged-2024-06-05T10-11-12" << "";
    QTest::newRow("Windows") << saved << "C:\\Users\\Ŋoné Ndiaye\\Documents\\Mes-fiches\\Brisaven.pdf" << "";
    QTest::newRow("network share") << saved << "\\\\serveur\\partage\\fiches-clients\\Brisaven.pdf" << "";
    QTest::newRow("within a sentence")
        << "La fiche n'a pas pu être générée : le dossier " << "/home/zoé/Documents/Fiches-2024/nouveau-dossier"
        << " ne peut pas être créé. Le projet est bien enregistré.";
}

// The first fault of the lines of before + path + after, or nothing: each line is the text's
// next stretch, nothing inserted, and starts after a blank of the prose or after a separator of
// the path, past its root; the blank where a line of prose ends is dropped.
inline QString fault(const QString& before, const QString& path, const QString& after, const QStringList& lines)
{
    const QString text = before + path + after;
    const qsizetype pathStart = before.size();
    const qsizetype pathEnd = pathStart + path.size();
    const auto isSeparator = [](QChar c) { return c == u'/' || c == u'\\'; };
    qsizetype root = pathStart + (path[1] == u':' ? 2 : 0); // a drive, and then the separators
    while (isSeparator(text[root]))
        ++root;
    qsizetype at = 0;
    for (const QString& line : lines) {
        const QString where = QStringLiteral("at %1: \"%2\"").arg(at).arg(line);
        if (line.isEmpty() || text.mid(at, line.size()) != line)
            return QStringLiteral("not the text ") + where;
        if (at > 0) {
            const bool afterBlank = text[at - 1] == u' ' && (at - 1 < pathStart || at - 1 >= pathEnd);
            const bool afterSeparator = isSeparator(text[at - 1]) && at > root && at < pathEnd;
            if (!afterBlank && !afterSeparator)
                return QStringLiteral("broken elsewhere ") + where;
        }
        at += line.size();
        if (at < text.size() && text[at] == u' ' && (at < pathStart || at >= pathEnd))
            ++at;
    }
    return at == text.size() ? QString() : QStringLiteral("text lost after %1").arg(at);
}

} // namespace NoticeLines
