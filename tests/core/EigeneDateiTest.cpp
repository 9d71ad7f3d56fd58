// The group rule of a file only the user can change: a group-writable file
// or folder is the user's alone only when its group is the user's private
// group (umask 002 on a desktop that gives each user a group of their own).
#include "core/EigeneDatei.h"

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

TEST(EigeneDatei, OnlyTheUsersPrivateGroupMayWrite)
{
    using EigeneDatei::GruppenLage;
    const struct {
        const char *fall;
        GruppenLage lage;
        bool privat;
    } faelle[] = {
        {"the user's primary group, no one else", {true, {}, {u"anna"_s}}, true},
        {"listed with the user only", {true, {u"anna"_s}, {u"anna"_s}}, true},
        {"not the user's primary group", {false, {u"anna"_s}, {}}, false},
        {"another member (\"users\")", {true, {u"anna"_s, u"bert"_s}, {u"anna"_s}}, false},
        {"another user's primary group too", {true, {}, {u"anna"_s, u"bert"_s}}, false},
    };
    for (const auto &f : faelle)
        EXPECT_EQ(EigeneDatei::IstPrivateGruppe(u"anna"_s, f.lage), f.privat) << f.fall;
}
