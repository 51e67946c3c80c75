#include "wizard_entry.h"

#include "draft_offer_bar.h"
#include "entry/entry_check.h"
#include "fields/form_field.h"
#include "fields/input2.h"
#include "heat_gain_step_view.h"
#include "nouvell_simulation.h"
#include "projects/projet_record.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

namespace {

void show(const QList<EntryInputs::Row>& rows, HeatGainStepView& view)
{
    for (int row = 0; row < view.rowCount(); ++row) {
        const QList<Input2*>& inputs = view.inputs(row);
        for (qsizetype i = 0; i < inputs.size(); ++i)
            inputs[i]->setText(rows[row].texts[i]);
        view.result(row)->setText(rows[row].result);
    }
}

}

WizardEntry::WizardEntry(NouvellSimulation& wizard, Accumulators& accumulators, Drafts& drafts, std::function<void(QWidget*)> placeBar)
    : QObject(&wizard)
    , m_wizard(wizard)
    , m_accumulators(accumulators)
    , m_drafts(drafts)
    , m_placeBar(std::move(placeBar))
    , m_entry(Drafts::newEntry())
    , m_fresh(EntryCheck::fresh())
{
    connect(&m_drafts, &Drafts::changed, this, &WizardEntry::updateOffer);

    // Typed, or picked: the picker writes the date field's text.
    connect(wizard.nameField()->lineEdit(), &QLineEdit::textEdited, this, &WizardEntry::edited);
    connect(wizard.projetField()->lineEdit(), &QLineEdit::textEdited, this, &WizardEntry::edited);
    connect(wizard.dateField()->lineEdit(), &QLineEdit::textChanged, this, &WizardEntry::edited);

    m_keepTimer.setSingleShot(true);
    m_keepTimer.setInterval(keepDelay);
    connect(&m_keepTimer, &QTimer::timeout, this, &WizardEntry::keepNow);
    updateOffer();
}

WizardEntry::~WizardEntry() = default;

EntryInputs WizardEntry::freshInputs() const
{
    return m_fresh;
}

EntryInputs WizardEntry::inputs() const
{
    EntryInputs inputs;
    inputs.name = m_wizard.nameField()->text();
    inputs.projet = m_wizard.projetField()->text();
    inputs.dateText = m_wizard.dateField()->text();
    inputs.date = m_wizard.selectedDate().value_or(QDate());
    const std::vector<HeatGainStep>& steps = m_wizard.steppList();
    for (std::size_t s = 0; s < steps.size(); ++s) {
        const HeatGainStepView* const view = m_views[s];
        // Built, a step's fields hold its texts; else they wait here, or are those of a fresh wizard.
        QList<EntryInputs::Row> rows = m_waitingTexts[s].value_or(m_fresh.steps[qsizetype(s)]);
        for (qsizetype r = 0; r < rows.size(); ++r) {
            EntryInputs::Row& row = rows[r];
            const HeatGainRow& described = steps[s].rows[std::size_t(r)];
            for (qsizetype i = 0; i < row.texts.size(); ++i) {
                if (view)
                    row.texts[i] = view->inputs(int(r))[i]->text();
                row.values[i] = *described.inputs[std::size_t(i)].value;
            }
            if (view)
                row.result = view->result(int(r))->text();
        }
        inputs.steps.append(rows);
    }
    return inputs;
}

EntryInputs WizardEntry::inputsForSave()
{
    keepNow();
    return inputs();
}

void WizardEntry::edited()
{
    if (m_restoring)
        return;
    // Kept within keepDelay of the first edit not kept yet: typing on never delays it.
    m_edited = true;
    if (!m_keepTimer.isActive())
        m_keepTimer.start();
}

void WizardEntry::keepNow()
{
    m_keepTimer.stop();
    if (!m_edited)
        return;
    m_edited = false;
    const EntryInputs now = inputs();
    if (now != m_fresh)
        m_drafts.keep(m_entry, now);
    else if (m_drafts.draft(m_entry))
        m_drafts.drop(m_entry);
}

QList<Drafts::Draft> WizardEntry::offers() const
{
    QList<Drafts::Draft> offers;
    if (!m_drafts.isLoaded())
        return offers;
    for (const Drafts::Draft& draft : m_drafts.drafts())
        if (draft.entry != m_entry && draft.inputs != m_fresh)
            offers.append(draft);
    return offers;
}

std::optional<Drafts::Draft> WizardEntry::offered() const
{
    if (!m_bar || m_bar->isHidden())
        return std::nullopt;
    return m_drafts.draft(m_bar->chosenEntry());
}

void WizardEntry::updateOffer()
{
    const QList<Drafts::Draft> offers = this->offers();
    if (!offers.isEmpty() && !m_bar) {
        m_bar = new DraftOfferBar;
        connect(m_bar, &DraftOfferBar::reprendreClicked, this, &WizardEntry::reprendre);
        connect(m_bar, &DraftOfferBar::ignorerClicked, this, &WizardEntry::ignorer);
        m_placeBar(m_bar);
        // Built once the form stands, it would come last in the focus chain: Tab reaches it right
        // before the form. Built with the wizard, it comes before the form already. Qt moves one
        // widget that takes the focus at a time, after one that takes it too: the bar's controls
        // go, in their order, after the last control before the client's field.
        if (QWidget* const form = m_wizard.nameField()->lineEdit(); form->window() == m_bar->window()) {
            QWidget* before = form->previousInFocusChain();
            while (before != form && before->focusPolicy() == Qt::NoFocus)
                before = before->previousInFocusChain();
            QWidget::setTabOrder(before, m_bar->choice());
            QWidget::setTabOrder(m_bar->choice(), m_bar->ignorerButton());
            QWidget::setTabOrder(m_bar->ignorerButton(), m_bar->reprendreButton());
        }
    }
    if (!m_bar)
        return;
    QList<DraftOfferBar::Offer> shown;
    for (const Drafts::Draft& draft : offers)
        shown.append({ draft.entry, draft.inputs.name, draft.inputs.projet, draft.keptAt });
    m_bar->setOffers(shown);
    m_bar->setVisible(!offers.isEmpty());
}

void WizardEntry::reprendre()
{
    const std::optional<Drafts::Draft> offer = offered();
    if (!offer)
        return;
    keepNow();
    // The entry goes on under a name of its own, kept before the old name is dropped: another copy
    // of the application that takes the same draft up goes on with an entry of its own too.
    m_entry = Drafts::newEntry();
    restore(offer->inputs);
    if (const EntryInputs shown = inputs(); shown != m_fresh)
        m_drafts.keep(m_entry, shown);
    m_drafts.drop(offer->entry);
}

void WizardEntry::ignorer()
{
    if (const std::optional<Drafts::Draft> offer = offered())
        m_drafts.drop(offer->entry);
}

void WizardEntry::takeUp(const ProjetRecord& record, const EntryInputs& inputs)
{
    keepNow();
    m_entry = Drafts::newEntry();
    EntryInputs taken = inputs;
    taken.name = record.name;
    taken.projet = record.projet;
    restore(taken);
    updateOffer();
}

void WizardEntry::restore(const EntryInputs& inputs)
{
    m_restoring = true;
    m_keepTimer.stop();
    m_edited = false;
    m_wizard.nameField()->setText(inputs.name);
    m_wizard.projetField()->setText(inputs.projet);
    // A picked date stays only while the picker would still offer it; else it is to be picked again.
    if (!inputs.date.isValid())
        m_wizard.setProjectDate(std::nullopt, inputs.dateText);
    else if (inputs.date >= NouvellSimulation::firstDate() && inputs.date <= NouvellSimulation::lastDate())
        m_wizard.setProjectDate(inputs.date, inputs.dateText);
    else
        m_wizard.setProjectDate(std::nullopt, QString());

    const std::vector<HeatGainStep>& steps = m_wizard.steppList();
    for (std::size_t s = 0; s < steps.size(); ++s) {
        QList<EntryInputs::Row> rows = m_fresh.steps[qsizetype(s)];
        const QList<EntryInputs::Row> kept = qsizetype(s) < inputs.steps.size() ? inputs.steps[qsizetype(s)] : QList<EntryInputs::Row>();
        for (qsizetype r = 0; r < rows.size() && r < kept.size(); ++r)
            if (kept[r].texts.size() == rows[r].texts.size())
                rows[r] = kept[r];
        for (qsizetype r = 0; r < rows.size(); ++r) {
            const HeatGainRow& described = steps[s].rows[std::size_t(r)];
            for (qsizetype i = 0; i < rows[r].values.size(); ++i)
                *described.inputs[std::size_t(i)].value = rows[r].values[i];
        }
        if (m_views[s]) {
            show(rows, *m_views[s]);
            m_waitingTexts[s].reset();
        } else if (rows != m_fresh.steps[qsizetype(s)]) {
            m_waitingTexts[s] = rows;
        } else {
            m_waitingTexts[s].reset();
        }
        // Every total is then that of these rows, as it was.
        for (const HeatGainRow& row : steps[s].rows)
            row.handOver(m_accumulators);
    }
    m_restoring = false;
}

void WizardEntry::stepBuilt(std::size_t step, HeatGainStepView& view)
{
    m_views[step] = &view;
    for (int row = 0; row < view.rowCount(); ++row)
        for (Input2* input : view.inputs(row))
            connect(input, &Input2::changed, this, &WizardEntry::edited);
    if (m_waitingTexts[step]) {
        show(*m_waitingTexts[step], view);
        m_waitingTexts[step].reset();
    }
}
