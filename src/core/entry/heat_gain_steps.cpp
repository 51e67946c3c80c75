/*
 * Builds the wizard's eight steps as a table of rows, where a row couples its input fields to the
 * numbers of one record. The small builders fix the fields and labels of rows that share a record
 * type, and they all go through one generic function that turns member pointers into plain
 * addresses and wraps the accumulator's setter in closures. Nothing is computed or handed over
 * while the table is built. That happens later, when a caller writes through an input's address,
 * runs the row's hand-over and then asks for its item value.
 */
#include "heat_gain_steps.h"

#include "providers/accumulators.h"

namespace {

template <class Record>
struct Field {
    // Kept as UTF-8 bytes and decoded in row(), since a label such as "Délc / n" is not plain
    // ASCII.
    const char* label;
    // Names the number to edit without tying it to a record yet, so one field list serves all the
    // rows of a kind. The list sets the order on screen, which may differ from the order of the
    // members in the record.
    double Record::*member;
    int gapAfter = 10;
};

// Record and Provider are deduced from the record and the setter, so a setter that takes another
// record type does not compile. The provider's type also selects which accumulator the closures
// ask for.
template <class Provider, class Record>
HeatGainRow row(const QString& caption, const std::shared_ptr<Record>& record,
                void (Provider::*setter)(std::shared_ptr<Record>), std::initializer_list<Field<Record>> fields,
                const QString& resultLabel, int leadingGap = 0)
{
    HeatGainRow result;
    result.caption = caption;
    result.leadingGap = leadingGap;
    // The inputs hold bare addresses inside the record and do not own it. The closures below hold
    // a shared pointer to the same record, which keeps those addresses valid as long as the row
    // keeps its closures.
    for (const Field<Record>& field : fields)
        result.inputs.push_back({ QString::fromUtf8(field.label), &((*record).*field.member), field.gapAfter });
    result.resultLabel = resultLabel;
    result.handOver = [record, setter](Accumulators& app) { (app.read<Provider>().*setter)(record); };
    // Reading an accumulator may create it, so this variant asks isCreated() first and does
    // nothing when there is none.
    result.handOverIfCreated = [record, setter](Accumulators& app) {
        if (app.isCreated<Provider>())
            (app.read<Provider>().*setter)(record);
    };
    // Works on the record as it stands at the call, not as it was when the row was built, so the
    // caller must write the new number first.
    result.itemValue = [record] { return record->itemValue(); };
    return result;
}

// With oe 30, oi 20, h 2, l 3 and k 0.5, such a row is worth 10 * 3 * 0.5 * 2 = 30.
HeatGainRow wall(const QString& caption, const std::shared_ptr<Trans>& record,
                 void (DataProviderQ::*setter)(std::shared_ptr<Trans>), const QString& resultLabel)
{
    return row(caption, record, setter,
               { { "Oe", &Trans::oe }, { "Oi", &Trans::oi }, { "h", &Trans::h }, { "l", &Trans::l },
                 { "k", &Trans::k } },
               resultLabel);
}

// Alpha is shown first although it is multiplied last: F 0.5, Rm 20, S 4 and Alpha 0.5 give 0.5 *
// 20 * 4 * 0.5 = 20.
HeatGainRow sunOnWall(const QString& caption, const std::shared_ptr<Trans2>& record,
                      void (Apport2Provider::*setter)(std::shared_ptr<Trans2>), const QString& resultLabel)
{
    return row(caption, record, setter,
               { { "Alpha", &Trans2::alpha }, { "F", &Trans2::f }, { "S", &Trans2::s }, { "Rm", &Trans2::rm } },
               resultLabel);
}

HeatGainRow sunOnGlazing(const QString& caption, const std::shared_ptr<Trans3>& record,
                         void (Apport3Provider::*setter)(std::shared_ptr<Trans3>), const QString& resultLabel)
{
    return row(caption, record, setter,
               { { "Alpha", &Trans3::alpha }, { "g", &Trans3::g }, { "S", &Trans3::s }, { "Rm", &Trans3::rm } },
               resultLabel);
}

// These rows have no caption, so a leading gap of 10 is set instead.
HeatGainRow machines(const std::shared_ptr<Trans8>& record, void (Apport8Provider::*setter)(std::shared_ptr<Trans8>),
                     const QString& resultLabel)
{
    return row(QString(), record, setter,
               { { "N", &Trans8::n }, { "Cu", &Trans8::cu }, { "Cs", &Trans8::cs }, { "Cl", &Trans8::cl } },
               resultLabel, 10);
}

}

std::vector<HeatGainStep> heatGainSteps(const WizardRecords& r)
{
    // The position of a step and of a row is its identity: entries are kept and restored by index,
    // with just the number of fields checked. Swapping two walls, both with five fields, would put
    // kept numbers in the wrong row unnoticed.
    std::vector<HeatGainStep> steps;
    steps.push_back({ QStringLiteral("1- Apport thermique par transmission par les parois"),
                      {
                          wall(QStringLiteral("Orientation Nord"), r.transA, &DataProviderQ::changeTransA, "Q1a"),
                          wall(QStringLiteral("Orientation Sud"), r.transB, &DataProviderQ::changeTransB, "Q1b"),
                          wall(QStringLiteral("Orientation Ouest"), r.transC, &DataProviderQ::changeTransC, "Q1c"),
                          wall(QStringLiteral("Orientation Est"), r.transD, &DataProviderQ::changeTransD, "Q1d"),
                          wall(QStringLiteral("Planché bas"), r.transE, &DataProviderQ::changeTransE, "Q1e"),
                          wall(QStringLiteral("Planché haut"), r.transF, &DataProviderQ::changeTransF, "Q1f"),
                          wall(QStringLiteral("Vitrage"), r.transG, &DataProviderQ::changeTransG, "Q1g"),
                          wall(QStringLiteral("Porte"), r.transH, &DataProviderQ::changeTransH, "Q1h"),
                      } });
    steps.push_back({ QStringLiteral("2- Apport de chaleur par Rayonnement solaire a travers les parois"),
                      {
                          sunOnWall(QStringLiteral("Orientation nord"), r.trans2A, &Apport2Provider::setTransA, "Q2a"),
                          sunOnWall(QStringLiteral("Orientation Sud"), r.trans2B, &Apport2Provider::setTransB, "Q2b"),
                          sunOnWall(QStringLiteral("Orientation Est"), r.trans2C, &Apport2Provider::setTransC, "Q2b"),
                          sunOnWall(QStringLiteral("Orientation Ouest"), r.trans2D, &Apport2Provider::setTransD, "Q2b"),
                      } });
    steps.push_back({ QStringLiteral("3- Apport de chaleur par Rayonnement solaire a travers les vitrages"),
                      {
                          sunOnGlazing(QStringLiteral("Vitrage nord"), r.trans3A, &Apport3Provider::setTransA, "Q3a"),
                          sunOnGlazing(QStringLiteral("Vitrage Sud"), r.trans3B, &Apport3Provider::setTransB, "Q3a"),
                          sunOnGlazing(QStringLiteral("Vitrage Est"), r.trans3C, &Apport3Provider::setTransC, "Q3c"),
                          sunOnGlazing(QStringLiteral("Vitrage Ouest"), r.trans3D, &Apport3Provider::setTransD, "Q3d"),
                      } });
    // The difference is not clamped: with Qv 100, Oe 35 and Oi 25 give about 330, while Oe 20 and
    // Oi 25 give about -165.
    steps.push_back({ QStringLiteral("4- Apport de chaleur  sensible par renouvellement  d'air "),
                      { row(QString(), r.trans4, &Apport4Provider::setTransA,
                            { { "Oe", &Trans4::oe }, { "Oi", &Trans4::oi }, { "Qv", &Trans4::qv } }, "Q4") },
                      true });
    steps.push_back({ QStringLiteral("5- Apport de chaleur  latente par renouvellement d air "),
                      { row(QString(), r.trans5, &Apport5Provider::setTrans,
                            { { "We", &Trans5::we }, { "Wi", &Trans5::wi }, { "Qv", &Trans5::qv } }, "Q4") } });
    steps.push_back({ QStringLiteral("6- Apport de chaleur sensible par éclairage "),
                      { row(QString(), r.trans6, &Apport6Provider::setTransA,
                            { { "Délc / n", &Trans6::delcN }, { "Sp / P", &Trans6::spP } }, "Q6a", 10) },
                      true });
    // With N 4, Cocc 0.5, Cs 70 and Cl 50, the row is worth (4 * 0.5) * (70 + 50) = 240.
    steps.push_back({ QStringLiteral("7- Apport de chaleur du au occupant"),
                      { row(QString(), r.trans7, &Apport7Provider::setTransA,
                            { { "N", &Trans7::n, 15 }, { "Cocc", &Trans7::cocc }, { "Cs", &Trans7::cs },
                              { " Cl", &Trans7::cl } },
                            "Q7a") },
                      true });
    steps.push_back({ QStringLiteral("8- Apport de chaleur du au machines et appareils"),
                      {
                          machines(r.trans8A, &Apport8Provider::setTransA, "Q8"),
                          machines(r.trans8B, &Apport8Provider::setTransB, "Q8b"),
                      },
                      true });
    return steps;
}
