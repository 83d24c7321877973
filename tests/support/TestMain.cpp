/*
 * Runs the linked Google tests inside a configured MorvexaApplication.
 */
#include "Db.h"
#include "MorvexaApplication.h"

#include <QDir>

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    // Qt reads this while constructing the application, so it comes first.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    dbPrepareEnvironment();
    ::testing::InitGoogleTest(&argc, argv);
    MorvexaApplication app(argc, argv);
    MorvexaApplication::Configura();
    return RUN_ALL_TESTS();
}
