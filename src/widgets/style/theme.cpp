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
    return QStringLiteral("QPushButton { background: transparent; color: %1; border: none; border-radius: 4px;"
                          " padding: 8px 12px; font-weight: 500; }"
                          " QPushButton:hover, QPushButton:focus { background: rgba(33, 150, 243, 30); }")
        .arg(primary.name());
}

QString Theme::actionButtonStyleSheet(const QColor& fill)
{
    return QStringLiteral("QPushButton { background: %1; color: white; border: none; border-radius: 4px;"
                          " padding: 10px 20px; font-weight: 500; }"
                          " QPushButton:hover, QPushButton:pressed { background: %2; }"
                          " QPushButton:focus { border: 2px solid %3; padding: 8px 18px; }")
        .arg(fill.name(QColor::HexArgb), fill.darker(120).name(QColor::HexArgb), primary900.name());
}
