#include "notice_text.h"

#include <QStringList>
#include <QTextBoundaryFinder>

#include <algorithm>
#include <vector>

namespace {

bool isSeparator(QChar c)
{
    return c == u'/' || c == u'\\';
}

// A word that starts a path: a separator, or a drive with its colon and separator.
bool startsPath(const QString& word)
{
    return (!word.isEmpty() && isSeparator(word[0]))
        || (word.size() > 2 && word[0].isLetter() && word[1] == u':' && isSeparator(word[2]));
}

// A stretch of a notice before which a line may end: a word of its prose, or a piece of a path
// up to and with a separator. A line that ends before a piece that follows a blank drops it.
struct Piece {
    QString text;
    bool afterBlank = false;
};

// The pieces of one word of a path. The root stays with the first folder's name, so that a line
// never ends on a lone "/".
QStringList pathPieces(const QString& word, bool fromRoot)
{
    QStringList pieces;
    qsizetype start = 0;
    qsizetype i = 0;
    if (fromRoot) {
        if (!isSeparator(word[0]))
            i = 2; // the drive
        while (i < word.size() && isSeparator(word[i]))
            ++i;
    }
    for (; i < word.size(); ++i) {
        if (isSeparator(word[i]) && (i + 1 == word.size() || !isSeparator(word[i + 1]))) {
            pieces.append(word.mid(start, i + 1 - start));
            start = i + 1;
        }
    }
    if (start < word.size())
        pieces.append(word.mid(start));
    return pieces;
}

// Prose breaks at its blanks; a path only after its separators, and goes on over a blank as long
// as the next word still holds a separator.
std::vector<Piece> pieces(const QString& text)
{
    std::vector<Piece> pieces;
    bool inPath = false;
    bool first = true;
    for (const QString& word : text.split(u' ')) {
        const bool blank = !first;
        first = false;
        const bool goesOn = inPath && std::ranges::any_of(word, isSeparator);
        inPath = goesOn || startsPath(word);
        if (!inPath) {
            pieces.push_back({ word, blank });
            continue;
        }
        const QStringList parts = pathPieces(word, !goesOn);
        for (qsizetype p = 0; p < parts.size(); ++p) {
            if (p == 0 && goesOn)
                pieces.back().text += u' ' + parts[p]; // a blank inside a path is no place to break
            else
                pieces.push_back({ parts[p], p == 0 && blank });
        }
    }
    return pieces;
}

}

QString NoticeText::wrapped(const QString& text, const std::function<bool(const QString&)>& fits)
{
    QStringList lines;
    QString line;
    const auto finishLine = [&] {
        while (line.endsWith(u' '))
            line.chop(1);
        lines.append(line);
        line.clear();
    };
    for (const Piece& piece : pieces(text)) {
        if (line.isEmpty() && piece.text.isEmpty())
            continue; // no blank at the start of a line
        const QString candidate
            = line.isEmpty() ? piece.text : line + (piece.afterBlank ? QStringLiteral(" ") : QString()) + piece.text;
        if (line.isEmpty() || fits(candidate)) {
            line = candidate;
        } else {
            finishLine();
            line = piece.text;
        }
        while (!fits(line)) {
            QTextBoundaryFinder characters(QTextBoundaryFinder::Grapheme, line);
            qsizetype cut = characters.toNextBoundary();
            for (qsizetype next = characters.toNextBoundary(); next > 0 && next < line.size() && fits(line.left(next));
                 next = characters.toNextBoundary())
                cut = next;
            if (cut <= 0 || cut >= line.size())
                break;
            const QString rest = line.mid(cut);
            line.truncate(cut);
            finishLine();
            line = rest;
        }
    }
    finishLine();
    return lines.join(u'\n');
}

