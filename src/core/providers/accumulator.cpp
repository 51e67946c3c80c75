/*
 * Storing a total emits nothing; listeners hear of it through notify().
 */
#include "accumulator.h"

Accumulator::Accumulator() = default;

Accumulator::~Accumulator() = default;

void Accumulator::storeSomme(double total)
{
    m_somme = total;
}

void Accumulator::notify()
{
    emit changed();
}
