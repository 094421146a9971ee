/// Precompiled for tests.
#include <pch/widgets.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
