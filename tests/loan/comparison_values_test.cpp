// The comparison tables as values: a row's factors read off one loop of powers give the
// bits of a loop per power, and whole grids of random loans give, cell for cell, what the
// program's one-cell procedures give, with the program's PIPayment, NumberOfPayments and
// CalcState left as those cells leave them.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <span>
#include <vector>

#include "loan/analysis_state.h"
#include "loan/comparison_state.h"
#include "loan/compound_factor.h"
#include "loan/loan_state.h"
#include "loan/period_math.h"
#include "loan/schedule_state.h"

namespace orv {
namespace {

// (1 + i)^n as n plain Real48 products from 1, stopping once out of range.
Real48 PlainPower(Real48 i, std::int32_t n) {
  Real48 w = 1;
  for (std::int32_t k = 0; k < n && !w.IsOverflow(); ++k) w = (Real48(1) + i) * w;
  return w;
}

TEST(CompoundWalk, ReadsOffTheBitsOfALoopPerPower) {
  struct Case {
    const char* name;
    Real48 i;
    std::vector<std::int32_t> powers;  // rising
  } cases[] = {
      {"a low weekly rate", 0.001_r / Real48(5200), {0, 1, 2, 520, 1300, 2599, 2600}},
      {"a high annual rate", 99.999_r / Real48(100), {1, 10, 49, 50}},
      {"a monthly rate, repeated powers", 7.25_r / Real48(1200), {12, 12, 360, 360, 600}},
      {"beyond the range of Real48", Real48(1), {100, 127, 128, 129, 200, 300}},
      {"below zero", Real48(-3), {1, 2, 3, 130, 200}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CompoundWalk walk(c.i);
    for (std::int32_t n : c.powers) {
      const Real48 expected = PlainPower(c.i, n);
      const Real48 got = walk.At(n);
      EXPECT_EQ(got.ToBytes(), expected.ToBytes()) << n;
      EXPECT_EQ(got.IsOverflow(), expected.IsOverflow()) << n;
      EXPECT_EQ(CompoundFactorOf(c.i, n).ToBytes(), expected.ToBytes()) << n;
    }
  }
}

// A factor in [1, 2) from its 39 fraction bits.
Real48 FactorOf(std::uint64_t fraction) {
  Real48::Bytes b{129};
  for (int k = 1; k <= 5; ++k, fraction >>= 8) b[k] = static_cast<std::uint8_t>(fraction);
  return Real48::FromBytes(b);
}

std::uint64_t Significand(Real48 x) {
  const Real48::Bytes b = x.ToBytes();
  std::uint64_t m = b[5] & 0x7FU;
  for (int k = 4; k >= 1; --k) m = (m << 8) | b[k];
  return m | 1ULL << 39;
}

// Whether the exact product of two positive values lies halfway between two Real48s.
bool IsTie(Real48 a, Real48 b) {
  __extension__ typedef unsigned __int128 U128;
  const U128 p = static_cast<U128>(Significand(a)) * Significand(b);
  const int cut = (p >> 79) != 0 ? 40 : 39;
  return (p & ((static_cast<U128>(1) << cut) - 1)) == static_cast<U128>(1) << (cut - 1);
}

// Factors in [1, 2), whose products the walk takes without the general operator while
// they stay in their binade.
TEST(CompoundWalk, FactorsFromOneToTwoAtTheirEdges) {
  struct Case {
    const char* name;
    std::uint64_t fraction;
    std::vector<std::int32_t> powers;  // rising
  } cases[] = {
      {"exactly 1", 0, {0, 1, 2600}},
      {"the least above 1", 1, {1, 2, 2600}},
      {"1 + 2^-20: the second product is a tie", 1ULL << 19, {1, 2, 3, 2600}},
      {"1.5: exact products, then ties", 1ULL << 38, {1, 2, 3, 40, 216, 217, 218, 219, 300}},
      {"the largest below 2: a new binade each product",
       (1ULL << 39) - 1,
       {1, 2, 3, 126, 127, 128, 129, 2600}},
      {"a weekly rate of 10 %",
       Significand(Real48(1) + 10 / Real48(5200)) - (1ULL << 39),
       {364, 365, 366, 2600}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CompoundWalk walk(FactorOf(c.fraction) - 1);
    for (std::int32_t n : c.powers) {
      const Real48 expected = PlainPower(FactorOf(c.fraction) - 1, n);
      const Real48 got = walk.At(n);
      EXPECT_EQ(got.ToBytes(), expected.ToBytes()) << n;
      EXPECT_EQ(got.IsOverflow(), expected.IsOverflow()) << n;
    }
  }
}

// Random factors in [1, 2), product by product against the general operator: any 39
// bits, a few bits (exact products and ties), and small excesses as at low rates.
TEST(CompoundWalk, MatchesTheGeneralProductOnRandomFactors) {
  std::mt19937_64 random(29);
  int products = 0, ties = 0, binades = 0, overflows = 0;
  for (int trial = 0; trial < 300; ++trial) {
    std::uint64_t fraction = random() & ((1ULL << 39) - 1);
    if (trial % 3 == 1) {
      fraction = 0;
      for (int bits = 1 + static_cast<int>(random() % 3); bits > 0; --bits)
        fraction |= 1ULL << (random() % 39);
    } else if (trial % 3 == 2) {
      fraction >>= 9 + random() % 30;
    }
    const Real48 factor = FactorOf(fraction);
    CompoundWalk walk(factor - 1);
    Real48 plain = 1;
    std::int32_t k = 0;
    for (int reads = 0; reads < 6; ++reads) {
      const auto n = static_cast<std::int32_t>(k + random() % 500);
      for (; k < n && !plain.IsOverflow(); ++k, ++products) {
        ties += IsTie(factor, plain);
        const Real48 next = factor * plain;
        binades += next.ToBytes()[0] != plain.ToBytes()[0];
        plain = next;
      }
      k = n;
      const Real48 got = walk.At(n);
      ASSERT_EQ(got.ToBytes(), plain.ToBytes()) << fraction << " at " << n;
      ASSERT_EQ(got.IsOverflow(), plain.IsOverflow()) << fraction << " at " << n;
    }
    overflows += plain.IsOverflow();
  }
  EXPECT_GT(products, 200000);
  EXPECT_GT(ties, 50);
  EXPECT_GT(binades, 5000);
  EXPECT_GT(overflows, 20);
}

// Walks taken together, four at a time and the rest alone, give each walk's own bits:
// walks that cross binades at different products, leave the fast case, or never enter it.
TEST(CompoundWalk, WalksTakenTogetherGiveTheBitsOfEachWalk) {
  const Real48 edges[] = {
      10 / Real48(5200),
      FactorOf(1ULL << 38) - 1,
      FactorOf((1ULL << 39) - 1) - 1,
      0,
      Real48(1),
      Real48(-3),
      0.001_r / Real48(5200),
      99.999_r / Real48(100),
      FactorOf(1ULL << 19) - 1,
  };
  auto check = [](std::span<const Real48> rates, std::span<const std::int32_t> powers) {
    std::vector<CompoundWalk> together, alone;
    for (Real48 i : rates) {
      together.emplace_back(i);
      alone.emplace_back(i);
    }
    std::vector<Real48> factors(rates.size());
    for (std::int32_t n : powers) {
      CompoundWalk::AtEach(together, n, factors);
      for (std::size_t j = 0; j < rates.size(); ++j) {
        const Real48 expected = alone[j].At(n);
        if (factors[j].ToBytes() != expected.ToBytes() ||
            factors[j].IsOverflow() != expected.IsOverflow())
          return testing::AssertionFailure() << "walk " << j << " at " << n;
      }
    }
    return testing::AssertionSuccess();
  };
  const std::int32_t edgePowers[] = {0, 1, 2, 127, 128, 129, 365, 366, 1976, 2600};
  EXPECT_TRUE(check(edges, edgePowers));
  EXPECT_TRUE(check(std::span(edges).first(4), edgePowers));
  EXPECT_TRUE(check(std::span(edges).first(3), edgePowers));
  EXPECT_EQ(PlainPower(edges[0], 2600).ToBytes(), [&] {
    std::vector<CompoundWalk> walks(4, CompoundWalk(edges[0]));
    std::vector<Real48> factors(4);
    CompoundWalk::AtEach(walks, 2600, factors);
    return factors[3].ToBytes();
  }());
  std::mt19937_64 random(31);
  for (int trial = 0; trial < 200; ++trial) {
    std::vector<Real48> rates(1 + random() % 9);
    for (Real48& i : rates) i = FactorOf((random() & ((1ULL << 39) - 1)) >> (random() % 39)) - 1;
    std::vector<std::int32_t> powers(1 + random() % 6);
    std::int32_t n = 0;
    for (std::int32_t& p : powers) p = n += static_cast<std::int32_t>(random() % 700);
    ASSERT_TRUE(check(rates, powers)) << "trial " << trial;
  }
}

// Random loans of every frequency, with rates up to 99.999 % and decrements that run the
// lengths out, so tables hold empty columns and rates of 100 % and more.
LoanTermsRecord RandomLoan(std::mt19937& random) {
  static const int frequencies[] = {1, 2, 3, 4, 6, 12, 24, 26, 52};
  auto pick = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
  LoanTermsRecord t;
  t.LoanAmount = Real48(1 + pick(9999999)) / Real48(100) * Real48(1 + pick(1000));
  t.AnnualRate = Real48(1 + pick(99999)) / Real48(1000);
  t.PaymentsPerYear = static_cast<std::uint8_t>(frequencies[pick(9)]);
  t.LoanYears = static_cast<std::int16_t>(pick(51));
  t.LoanMonths = static_cast<std::int16_t>(t.LoanYears == 0 ? 1 + pick(12) : pick(13));
  t.LoanIncrement = Real48(1 + pick(100000000)) / Real48(100);
  t.RateIncrement = Real48(1 + pick(10000)) / Real48(1000);
  t.DecrementYears = static_cast<std::int16_t>(pick(11));
  t.DecrementMonths = static_cast<std::int16_t>(t.DecrementYears == 0 ? 1 + pick(12) : pick(13));
  return t;
}

TEST(ComparisonGrids, MatchTheOneCellProceduresOnRandomLoans) {
  std::mt19937 random(17);
  const ColumnLayout layout{13, 10};
  const int rows = 25;
  for (int loan = 0; loan < 60; ++loan) {
    const LoanTermsRecord terms = RandomLoan(random);
    SCOPED_TRACE(testing::Message() << "loan " << loan);
    const ComparisonGrid lengths = RateTermGrid(terms, rows, layout);
    const ComparisonGrid amounts = RateAmountGrid(terms, rows, layout);
    LoanTerms = terms;
    for (int r = 0; r < rows; ++r)
      for (int k = 0; k < layout.count; ++k) {
        TermStepPayment(r, k);
        const Real48 cell = LoanTerms.PIPayment;
        const auto& got = lengths.cells[static_cast<std::size_t>(r)][static_cast<std::size_t>(k)];
        ASSERT_EQ(got.has_value(), cell > 0) << r << " " << k;
        if (got) {
          ASSERT_EQ(got->ToBytes(), cell.ToBytes()) << r << " " << k;
        }
        UseLoanLength();
        AmountStepPayment(r, k);
        const auto& paid = amounts.cells[static_cast<std::size_t>(r)][static_cast<std::size_t>(k)];
        ASSERT_EQ(paid.has_value(), CalcState == Calc::Done) << r << " " << k;
        if (paid) {
          ASSERT_EQ(paid->ToBytes(), LoanTerms.PIPayment.ToBytes()) << r << " " << k;
        }
      }
  }
}

// The program's grids leave PIPayment, NumberOfPayments and CalcState as the last cells
// computed one by one leave them.
TEST(ComparisonGrids, LeaveTheProgramsStateAsItsCellsDo) {
  std::mt19937 random(5);
  for (int loan = 0; loan < 40; ++loan) {
    const LoanTermsRecord terms = RandomLoan(random);
    SCOPED_TRACE(testing::Message() << "loan " << loan);
    const ColumnLayout layout{1 + loan % 13, 10};
    const int rows = 1 + loan % 30;
    for (bool lengths : {false, true}) {
      LoanTerms = terms;
      CalcState = 9;
      for (int r = 0; r < rows; ++r)
        for (int k = 0; k < layout.count; ++k) {
          if (lengths) {
            TermStepPayment(r, k);
          } else {
            UseLoanLength();
            AmountStepPayment(r, k);
          }
        }
      const LoanTermsRecord cells = LoanTerms;
      const std::uint8_t cellState = CalcState;
      LoanTerms = terms;
      CalcState = 9;
      if (lengths)
        RateTermGrid(rows, layout);
      else
        RateAmountGrid(rows, layout);
      EXPECT_EQ(LoanTerms.PIPayment.ToBytes(), cells.PIPayment.ToBytes()) << lengths;
      EXPECT_EQ(LoanTerms.NumberOfPayments, cells.NumberOfPayments) << lengths;
      EXPECT_EQ(CalcState, cellState) << lengths;
    }
  }
}

}  // namespace
}  // namespace orv
