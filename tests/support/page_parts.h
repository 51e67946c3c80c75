#pragma once

#include <QObject>
#include <QString>
#include <QTest>

// A widget of a page, looked up by the object name that the page gives it.
template <class Widget>
Widget* partOf(const QObject& page, const char* name)
{
    auto* found = page.findChild<Widget*>(QString::fromLatin1(name));
    if (!found)
        qWarning("No widget named %s on the page", name);
    return found;
}
