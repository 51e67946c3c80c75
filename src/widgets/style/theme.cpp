#include "theme.h"

#include <QApplication>
#include <QFontDatabase>
#include <QLocale>
#include <QPalette>

static void registerFonts()
{
    static const bool registered = [] {
        const char* const files[] = {
            ":/fonts/poppins/Poppins_100Thin.ttf",
            ":/fonts/poppins/Poppins_400Regular.ttf",
            ":/fonts/poppins/Poppins_500Medium.ttf",
            ":/fonts/poppins/Poppins_600SemiBold.ttf",
            ":/fonts/poppins/Poppins_700Bold.ttf",
            ":/fonts/poppins/Poppins_800ExtraBold.ttf",
            ":/fonts/material-icons/MaterialIcons-Regular.ttf",
        };
        for (const char* file : files)
            QFontDatabase::addApplicationFont(QString::fromLatin1(file));
        return true;
    }();
    (void)registered;
}

void Theme::apply()
{
    registerFonts();
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));

    QFont font(QStringLiteral("Poppins"));
    font.setPixelSize(14);
    QApplication::setFont(font);

    QPalette palette = QApplication::palette();
    palette.setColor(QPalette::Window, windowBackground);
    palette.setColor(QPalette::Base, Qt::white);
    palette.setColor(QPalette::WindowText, text);
    palette.setColor(QPalette::Text, text);
    palette.setColor(QPalette::PlaceholderText, hintText);
    palette.setColor(QPalette::Highlight, primary);
    palette.setColor(QPalette::HighlightedText, Qt::white);
    palette.setColor(QPalette::Button, Qt::white);
    palette.setColor(QPalette::ButtonText, text);
    QApplication::setPalette(palette);
}

QString Theme::dialogActionStyleSheet()
{
    return QStringLiteral("QPushButton { background: transparent; color: %1; border: 2px solid transparent;"
                          " border-radius: 4px; padding: 6px 10px; }"
                          " QPushButton:hover, QPushButton:focus { background: rgba(33, 150, 243, 30); }"
                          " QPushButton:focus { border-color: %1; }")
        .arg(primary.name());
}

QString Theme::actionButtonStyleSheet(const QColor& fill)
{
    // The ring is always there, transparent without the focus, so that the focus never moves the text.
    constexpr int ring = 2;
    return QStringLiteral("QPushButton { background: %1; color: white; border: %2px solid transparent;"
                          " border-radius: 4px; padding: %3px %4px; }"
                          " QPushButton:hover, QPushButton:pressed, QPushButton:focus { background: %5; }"
                          " QPushButton:focus { border-color: white; }")
        .arg(fill.name(QColor::HexArgb))
        .arg(ring)
        .arg(10 - ring)
        .arg(20 - ring)
        .arg(fill.darker(120).name(QColor::HexArgb));
}
