#pragma once

#include <array>

// The titles of the eight heat-gain categories, in the order of a record's totals, as the project
// sheet prints them beside each total; every document that lists a project's totals takes them
// from here.
inline constexpr std::array<const char16_t*, 8> categoryTitles {
    u"Apport thermique par transmission par les parois",
    u"Apport de chaleur par Rayonnement solaire a travers les parois:",
    u"Apport de chaleur par Rayonnement solaire a travers les vitrages",
    u"Apport de chaleur  sensible par renouvellement  d'air",
    u"Apport de chaleur  latente par renouvellement d air",
    u"Apport de chaleur sensible par éclairage",
    u"Apport de chaleur du au occupant",
    u"Apport de chaleur du au machines et appareils",
};
