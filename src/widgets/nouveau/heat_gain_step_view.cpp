#include "heat_gain_step_view.h"

#include "fields/input2.h"
#include "fields/number_field.h"
#include "entry/heat_gain_steps.h"
#include "style/spacing.h"
#include "style/theme.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>


HeatGainStepView::HeatGainStepView(const HeatGainStep& step, QWidget* parent)
    : QWidget(parent)
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    for (std::size_t r = 0; r < step.rows.size(); ++r) {
        const HeatGainRow& row = step.rows[r];
        const QString description = row.caption.isEmpty() ? step.title : row.caption;
        if (r > 0)
            column->addItem(Hspace());
        if (!row.caption.isEmpty()) {
            auto* caption = new QLabel(row.caption, this);
            caption->setContentsMargins(0, 0, 0, 4);
            column->addWidget(caption);
        }

        auto* line = new QHBoxLayout;
        line->setSpacing(0);
        if (row.leadingGap > 0)
            line->addItem(Wspace(row.leadingGap));
        QList<Input2*>& inputs = m_inputs.emplace_back();
        for (const HeatGainInput& described : row.inputs) {
            auto* input = new Input2(described.label, QStringLiteral("hint"), 70, Theme::Fill::Input, this);
            input->field()->setAccessibleDescription(description);
            inputs.append(input);
            line->addWidget(input);
            line->addItem(Wspace(described.gapAfter));
        }
        auto* result = new Input2(row.resultLabel, QStringLiteral("resultat"), 100, Theme::Fill::Result, this);
        result->field()->setAccessibleDescription(description);
        // A result is always the figure computed from the row: it takes no typing, paste or
        // deletion, and Tab goes from input to input past it. A click still selects it to copy,
        // and a screen reader still reads it.
        result->field()->setReadOnly(true);
        result->field()->setFocusPolicy(Qt::ClickFocus);
        // The field shows a long value's beginning; the whole of it is in the tooltip and told
        // to screen readers.
        QLineEdit* const shown = result->field();
        connect(shown, &QLineEdit::textChanged, result, [shown, description](const QString& text) {
            shown->setToolTip(text);
            shown->setAccessibleDescription(text.isEmpty() ? description : description + QStringLiteral(" : ") + text);
        });
        m_results.push_back(result);
        line->addWidget(result);
        line->addStretch();
        column->addLayout(line);
    }
}

HeatGainStepView::~HeatGainStepView() = default;
