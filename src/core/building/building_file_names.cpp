#include "building_file_names.h"

#include <QStringList>
#include <QTextBoundaryFinder>

namespace {

constexpr qsizetype longestStem
    = 120; // bytes of UTF-8, within Windows' and Linux's 255 with room for the folder

// The longest beginning of the text within longestStem bytes that ends between two characters.
QString cut(const QString& text)
{
    if (text.toUtf8().size() <= longestStem)
        return text;
    QTextBoundaryFinder characters(QTextBoundaryFinder::Grapheme, text);
    qsizetype end = 0;
    for (qsizetype next = characters.toNextBoundary();
         next > 0 && text.left(next).toUtf8().size() <= longestStem; next = characters.toNextBoundary())
        end = next;
    return text.left(end);
}

// The names Windows keeps for devices, in a file's name up to its first dot, blanks after it
// dropped, whatever their case.
bool isDevice(const QString& stem)
{
    static const QStringList devices = [] {
        QStringList names { QStringLiteral("CON"), QStringLiteral("PRN"), QStringLiteral("AUX"),
            QStringLiteral("NUL"), QStringLiteral("CONIN$"), QStringLiteral("CONOUT$") };
        for (const QString& port : { QStringLiteral("COM"), QStringLiteral("LPT") })
            for (const QChar digit : QStringLiteral("123456789\u00B9\u00B2\u00B3"))
                names.append(port + digit);
        return names;
    }();
    return devices.contains(stem, Qt::CaseInsensitive);
}

} // namespace

namespace BuildingFileNames {

QString stem(const QString& buildingName)
{
    static constexpr QStringView refused = u"<>:\"/\\|?*";
    QString name;
    name.reserve(buildingName.size());
    for (const QChar c : buildingName) {
        if (c.unicode() < 0x20 || c.unicode() == 0x7F)
            name += u' ';
        else
            name += refused.contains(c) ? QChar(u'_') : c;
    }
    name = cut(name.simplified());
    const auto atEnds = [](QChar c) { return c == u'.' || c.isSpace(); };
    while (!name.isEmpty() && atEnds(name.back()))
        name.chop(1);
    while (!name.isEmpty() && atEnds(name.front()))
        name.remove(0, 1);
    if (name.isEmpty())
        return QStringLiteral("Bâtiment");
    const QString device = name.section(u'.', 0, 0).trimmed();
    if (isDevice(device))
        name.insert(device.size(), u'_');
    if (name.compare(QLatin1StringView("Brisaven"), Qt::CaseInsensitive) == 0)
        name += QStringLiteral(" (bâtiment)");
    return name;
}

QString csv(const QString& buildingName)
{
    return stem(buildingName) + QStringLiteral(".csv");
}

QString sheet(const QString& buildingName)
{
    return stem(buildingName) + QStringLiteral(".pdf");
}

} // namespace BuildingFileNames
