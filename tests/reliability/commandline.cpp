// own
#include "commandline.h"

// Qt
#include <QTest>

namespace vantrel::reliability {

// Takes the monkey options out of a command line and makes them available to the tests.
// commandLine() holds one shared set, which addSeedRows() and budgetFor() consult before their
// callers' defaults, and passedOn() writes the options out again for a child process.
MonkeyArguments takeMonkeyArguments(const QStringList &arguments)
{
    MonkeyArguments result;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString &argument = arguments[i];
        // An option at the very end has no value to take, so "--seed" alone there goes to rest.
        const bool hasValue = i + 1 < arguments.size();
        if (argument == QStringLiteral("--seed") && hasValue)
            result.seed = arguments[++i].toULongLong();
        else if (argument == QStringLiteral("--actions") && hasValue)
            result.actions = arguments[++i].toInt();
        else if (argument == QStringLiteral("--trace"))
            result.trace = true;
        else
            result.rest << argument;
    }
    return result;
}

QStringList MonkeyArguments::passedOn() const
{
    QStringList arguments;
    if (seed)
        arguments << QStringLiteral("--seed") << QString::number(*seed);
    if (actions)
        arguments << QStringLiteral("--actions") << QString::number(*actions);
    if (trace)
        arguments << QStringLiteral("--trace");
    return arguments;
}

// Returned by reference so that the parsed arguments can be assigned to it; until then no option
// is set and the defaults apply.
MonkeyArguments &commandLine()
{
    static MonkeyArguments arguments;
    return arguments;
}

void addSeedRows(std::initializer_list<std::uint64_t> defaults)
{
    QTest::addColumn<quint64>("seed");
    // A given seed replaces the whole default list with a single row.
    if (commandLine().seed) {
        QTest::addRow("seed %llu", static_cast<unsigned long long>(*commandLine().seed))
            << quint64{*commandLine().seed};
        return;
    }
    for (const std::uint64_t seed : defaults)
        QTest::addRow("seed %llu", static_cast<unsigned long long>(seed)) << quint64{seed};
}

MonkeyBudget budgetFor(std::uint64_t seed, int actions)
{
    MonkeyBudget budget;
    // Tests whether the option was given, not its value, so "--seed 0" does override the default.
    budget.seed = commandLine().seed.value_or(seed);
    budget.actions = commandLine().actions.value_or(actions);
    budget.trace = commandLine().trace;
    return budget;
}

} // namespace vantrel::reliability
