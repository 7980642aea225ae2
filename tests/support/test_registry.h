#pragma once

#include <QObject>

#include <functional>
#include <memory>
#include <vector>

// Every test class of an area registers itself here; the area's one executable runs them all.
// `ORVIA_TEST(ClassName)` goes at the end of the test's .cpp file.
namespace orvia::test {

using TestFactory = std::function<std::unique_ptr<QObject>()>;

struct RegisteredTest
{
    const char *name;
    TestFactory create;
};

std::vector<RegisteredTest> &registeredTests();

struct TestRegistrar
{
    TestRegistrar(const char *name, TestFactory create)
    {
        registeredTests().push_back({name, std::move(create)});
    }
};

} // namespace orvia::test

#define ORVIA_TEST(Class)                                                                          \
    static const ::orvia::test::TestRegistrar s_register##Class(                                   \
        #Class, [] { return std::unique_ptr<QObject>(new Class); });
