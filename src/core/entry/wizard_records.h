#pragma once

#include "models/trans.h"
#include "models/trans2.h"
#include "models/trans3.h"
#include "models/trans4.h"
#include "models/trans5.h"
#include "models/trans6.h"
#include "models/trans7.h"
#include "models/trans8.h"

#include <memory>

// The items of one new project, one record per row of the eight steps, every field at 0. The
// wizard changes them in place and shares them with the accumulators it hands them to.
struct WizardRecords {
    template <class Record>
    using Ptr = std::shared_ptr<Record>;

    Ptr<Trans> transA = std::make_shared<Trans>();
    Ptr<Trans> transB = std::make_shared<Trans>();
    Ptr<Trans> transC = std::make_shared<Trans>();
    Ptr<Trans> transD = std::make_shared<Trans>();
    Ptr<Trans> transE = std::make_shared<Trans>();
    Ptr<Trans> transF = std::make_shared<Trans>();
    Ptr<Trans> transG = std::make_shared<Trans>();
    Ptr<Trans> transH = std::make_shared<Trans>();
    Ptr<Trans2> trans2A = std::make_shared<Trans2>();
    Ptr<Trans2> trans2B = std::make_shared<Trans2>();
    Ptr<Trans2> trans2C = std::make_shared<Trans2>();
    Ptr<Trans2> trans2D = std::make_shared<Trans2>();
    Ptr<Trans3> trans3A = std::make_shared<Trans3>();
    Ptr<Trans3> trans3B = std::make_shared<Trans3>();
    Ptr<Trans3> trans3C = std::make_shared<Trans3>();
    Ptr<Trans3> trans3D = std::make_shared<Trans3>();
    Ptr<Trans4> trans4 = std::make_shared<Trans4>();
    Ptr<Trans5> trans5 = std::make_shared<Trans5>();
    Ptr<Trans6> trans6 = std::make_shared<Trans6>();
    Ptr<Trans7> trans7 = std::make_shared<Trans7>();
    Ptr<Trans8> trans8A = std::make_shared<Trans8>();
    Ptr<Trans8> trans8B = std::make_shared<Trans8>();
};
