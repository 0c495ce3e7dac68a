/*
 * Checks that getLoadingRequesterName returns each named requester's own name, and that values
 * made by casting raw integers, below or above the named ones, fall back to "Unknown" instead of
 * failing.
 */
#include "core/state/metadata/LoadingRequester.h"

#include <gtest/gtest.h>

namespace lullspan::LoadingRequesterTest
{
namespace
{

TEST (LoadingRequester, NamesEveryRequesterAndCallsOthersUnknown)
{
    EXPECT_EQ (getLoadingRequesterName (LoadingRequester::Default), "Default");
    EXPECT_EQ (getLoadingRequesterName (LoadingRequester::Daw), "Daw");
    EXPECT_EQ (getLoadingRequesterName (LoadingRequester::PresetManager), "PresetManager");
    EXPECT_EQ (getLoadingRequesterName (LoadingRequester::Unknown), "Unknown");
    EXPECT_EQ (getLoadingRequesterName (static_cast<LoadingRequester> (-1)), "Unknown");
    EXPECT_EQ (getLoadingRequesterName (static_cast<LoadingRequester> (4)), "Unknown");
}

} // namespace
} // namespace lullspan::LoadingRequesterTest
