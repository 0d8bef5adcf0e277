/*
 * Stores rows in the meet's Conversions table, has common::LoadConversions turn them into two
 * grids, and compares the cells. The texts grid gets one row per event, the formulas grid one per
 * formula. Every test runs with decimalPoint true and false, so expected texts holding a fraction
 * pass through local(). Rows must be stored with formula() before load(), which reads the table as
 * it stands.
 */
#include "CommonMeetTest.h"

#include "common/Conversions.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace velmora;

namespace {

class ConversionsTest : public test::CommonMeetTest, public ::testing::WithParamInterface<bool> {
protected:
    void SetUp() override
    {
        CommonMeetTest::SetUp();
        formats().decimalPoint = GetParam();
    }
    QString local(QString text) const
    {
        if (!GetParam())
            text.replace(u'.', u',');
        return text;
    }
    // The second sign and factor are QVariants so that a test can store null in them.
    void formula(qint64 eventPtr, const QString& letter, const QString& name, const QString& sign1, float factor1,
                 const QVariant& sign2, const QVariant& factor2)
    {
        addRow(u"Conversions"_s, {{u"Event_ptr"_s, eventPtr}, {u"Conv_ltr"_s, letter}, {u"Conv_name"_s, name},
                                  {u"sign_1"_s, sign1}, {u"factor_1"_s, factor1}, {u"sign_2"_s, sign2},
                                  {u"factor_2"_s, factor2}});
    }
    void load() { common::LoadConversions(texts, formulas, meet(), formats(), prompt()); }
    common::GridArray texts, formulas;
};

TEST_P(ConversionsTest, NoFormulasLeaveOnePlaceholderRowEach)
{
    load();
    ASSERT_EQ(texts.rowCount(), 1);
    ASSERT_EQ(formulas.rowCount(), 1);
    EXPECT_EQ(texts.value(1, 0).toInt(), 0);
    EXPECT_EQ(formulas.value(1, 0).toInt(), 0);
    EXPECT_EQ(formulas.lastColumn(), 5);
    EXPECT_TRUE(prompt().texts().isEmpty());
}

TEST_P(ConversionsTest, FormulasInEventAndLetterOrder)
{
    // Stored out of order on purpose: 12B, 7A, 12A, 9C must come back as 7A, 9C, 12A, 12B.
    formula(12, u"B"_s, u"Mile"_s, u"*"_s, 0.9942f, u"+"_s, 0.5f);
    formula(7, u"A"_s, u"Hand"_s, u"+"_s, 0.0f, u"+"_s, -1.0f);
    formula(12, u"A"_s, u"Yards"_s, u"*"_s, 0.9144f, u"+"_s, 0.0f);
    formula(9, u"C"_s, u"Twelve"_s, u"/"_s, 12.0f, u"-"_s, 1.5f);
    load();
    ASSERT_EQ(formulas.rowCount(), 4);
    const QStringList expected{u"7|A|+|0|+|-1"_s, u"9|C|/|12|-|1.5"_s, u"12|A|*|0.9144|+|0"_s,
                               u"12|B|*|0.9942|+|0.5"_s};
    for (int r = 1; r <= 4; ++r) {
        QStringList cells;
        for (int c = 0; c <= 5; ++c)
            cells << formulas.value(r, c).toString();
        EXPECT_EQ(cells.join(u'|'), local(expected.at(r - 1)));
    }
    // Four formulas give three text rows because both formulas of event 12 share one.
    ASSERT_EQ(texts.rowCount(), 3);
    EXPECT_EQ(texts.value(1, 0).toLongLong(), 7);
    // The second factor -1 is left out of the text, as is the 0 of Yards, while the formulas grid
    // keeps both.
    EXPECT_EQ(texts.text(1, 1), u"(A)  Hand: + 0"_s);
    EXPECT_EQ(texts.text(2, 1), local(u"(C)  Twelve: / 12 - 1.5"_s));
    EXPECT_EQ(texts.text(3, 1), local(u"(A)  Yards: * 0.9144  (B)  Mile: * 0.9942 + 0.5"_s));
    EXPECT_TRUE(prompt().texts().isEmpty());
}

TEST_P(ConversionsTest, AMissingSecondSignStopsTheFormulasWithAMessage)
{
    formula(3, u"A"_s, u"One"_s, u"*"_s, 2.0f, u"+"_s, 0.0f);
    // The null second sign stops the formulas grid at event 4; row 1, from event 3, stays filled.
    formula(4, u"A"_s, u"Two"_s, u"*"_s, 3.0f, QVariant(), QVariant());
    load();
    ASSERT_EQ(prompt().texts().size(), 1);
    EXPECT_TRUE(prompt().texts().first().startsWith(u"Problem setting up conversions array."_s));
    ASSERT_EQ(texts.rowCount(), 2); // the texts are complete
    EXPECT_EQ(texts.text(2, 1), u"(A)  Two: * 3"_s);
    EXPECT_EQ(formulas.text(1, 1), u"A"_s);
}

INSTANTIATE_TEST_SUITE_P(Separators, ConversionsTest, ::testing::Bool(), test::separatorName);

} // namespace
