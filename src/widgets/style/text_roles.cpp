/*
 * Turns a text role into a font and, for some roles, a colour. A role is first looked up as a
 * small record in which unset parts have a neutral value, then made into a font whose resolve mask
 * names just the parts that were set. The same partial font serves widgets, which fill the rest
 * from their parents, and painting code, which fills it from a font it passes in.
 */
#include "text_roles.h"

#include "theme.h"

#include <QLabel>
#include <QWidget>

#include <optional>

namespace {

struct Role {
    int pixelSize = 0;                    // 0: as around it
    std::optional<QFont::Weight> weight;  // none: as around it
    qreal spacing = 0;                    // extra pixels between letters
    QColor colour;                        // invalid: as around it
};

Role role(int pixelSize, std::optional<QFont::Weight> weight = std::nullopt, const QColor& colour = QColor(),
          qreal spacing = 0)
{
    return Role { pixelSize, weight, spacing, colour };
}

// The switch has no default, so a compiler can warn when a new role is left without a case.
Role roleOf(Theme::TextRole textRole)
{
    using enum Theme::TextRole;
    switch (textRole) {
    case Label:
        return role(15, QFont::DemiBold);
    case QuietLabel:
        return role(15, QFont::DemiBold, Theme::secondaryText);
    case Heading:
        return role(18, QFont::ExtraBold);
    case Title:
        return role(35, QFont::ExtraBold);
    case SpacedTitle:
        // The invalid colour is there only to reach the spacing argument; the text keeps the
        // colour around it.
        return role(35, QFont::ExtraBold, QColor(), 4);
    case ViewTitle:
        return role(25, QFont::ExtraBold);
    case Lead:
        return role(20, QFont::ExtraBold);
    case Figure:
        return role(35, QFont::Bold);
    case SubFigure:
        return role(17, QFont::Bold);
    case Mark:
        return role(17, QFont::Bold, Theme::onFill);
    case Notice:
        return role(14, std::nullopt, Theme::onFill);
    case Error:
        return role(12, std::nullopt, Theme::errorRed);
    case Banner:
        return role(14, QFont::Normal, Theme::text);
    case BannerDetail:
        return role(12, QFont::Normal, Theme::secondaryText);
    case BannerAction:
        return role(14, QFont::Medium);
    case Action:
        return role(0, QFont::Medium);
    case Caption:
        return role(12, QFont::Medium);
    case PickedDate:
        return role(28, QFont::Medium);
    case Strong:
        return role(0, QFont::Bold);
    case Thin:
        return role(0, QFont::Thin);
    case ThinTitle:
        return role(25, QFont::Thin);
    case ThinHeading:
        return role(20, QFont::Thin);
    case StepTitle:
        return role(15, QFont::Medium);
    case StepNumber:
    case ChartLabel:
        return role(12);
    case ChartValue:
        return role(18, QFont::Bold);
    case CardTitle:
        return role(17, QFont::Bold);
    case CardName:
        return role(15, QFont::Normal);
    case CardDate:
        return role(15, QFont::Bold);
    }
    // Reached only by a value outside the enumerators: nothing is set, so the text looks as around
    // it.
    return role(0);
}

// Only what the role sets is marked as set, so that the rest still follows the text around it.
QFont partialFont(const Role& role)
{
    QFont font;
    // For Strong, with size 0 and a bold weight, the mask ends as the weight alone: over a
    // 14-pixel base the text is bold and still 14 pixels.
    uint set = 0;
    if (role.pixelSize > 0) {
        font.setPixelSize(role.pixelSize);
        set |= QFont::SizeResolved;
    }
    if (role.weight) {
        font.setWeight(*role.weight);
        set |= QFont::WeightResolved;
    }
    if (role.spacing > 0) {
        font.setLetterSpacing(QFont::AbsoluteSpacing, role.spacing);
        set |= QFont::LetterSpacingResolved;
    }
    font.setResolveMask(set);
    return font;
}

}

void Theme::setTextRole(QWidget* widget, TextRole role)
{
    const Role look = roleOf(role);
    widget->setFont(partialFont(look));
    // A role without a colour leaves the palette alone, so a colour set on the widget earlier
    // stays. WindowText is the role in which a QLabel paints its text.
    if (look.colour.isValid()) {
        QPalette palette = widget->palette();
        palette.setColor(QPalette::WindowText, look.colour);
        widget->setPalette(palette);
    }
}

QLabel* Theme::label(const QString& text, TextRole role, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    setTextRole(label, role);
    return label;
}

QFont Theme::font(TextRole role, const QFont& base)
{
    // resolve() keeps what the mask marks and copies the remaining attributes from base.
    return partialFont(roleOf(role)).resolve(base);
}
