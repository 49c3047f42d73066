// A catalogue load in which one allocation fails, tried at every allocation the load
// makes: the failure is reported as a failed load, never left to escape.
//
// The global allocation functions of this test program, and the document parser's,
// fail the n-th allocation once a failure is planned; until then they only allocate.
// Under AddressSanitizer the sanitizer's own allocation functions stay (shared
// libraries would pair theirs with these), and the test is skipped.

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include <pugixml.hpp>

#include "tests/support/AllocationCount.hpp"
#include "tests/support/CatalogueFixture.hpp"
#include "tools/catalogue-gen/CatalogueGenerator.hpp"

#if defined(__SANITIZE_ADDRESS__)
#define VINRA_SANITIZED_ALLOCATION 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VINRA_SANITIZED_ALLOCATION 1
#endif
#endif

namespace {

std::atomic<long> allocationsBeforeFailure{0};  // 0: no failure planned
#ifndef VINRA_SANITIZED_ALLOCATION
std::atomic<long> allocationsMade{0};
#endif

// True for the one allocation that is to fail.
bool FailThisAllocation() {
    if (allocationsBeforeFailure.load(std::memory_order_relaxed) <= 0) return false;
    return allocationsBeforeFailure.fetch_sub(1, std::memory_order_relaxed) == 1;
}

void* ParserAllocate(std::size_t size) { return FailThisAllocation() ? nullptr : std::malloc(size); }

}  // namespace

long testing_support::AllocationsMade() {
#ifdef VINRA_SANITIZED_ALLOCATION
    return -1;
#else
    return allocationsMade.load(std::memory_order_relaxed);
#endif
}

#ifndef VINRA_SANITIZED_ALLOCATION
void* operator new(std::size_t size) {
    allocationsMade.fetch_add(1, std::memory_order_relaxed);
    if (!FailThisAllocation())
        if (void* memory = std::malloc(size == 0 ? 1 : size)) return memory;
    throw std::bad_alloc();
}
// The compiler cannot see that the replaced operator new above allocates with malloc.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void operator delete(void* memory) noexcept { std::free(memory); }
void operator delete(void* memory, std::size_t) noexcept { std::free(memory); }
#pragma GCC diagnostic pop
#endif

namespace {

class AllocationFailureTest : public testing_support::HostFixture {
protected:
    AllocationFailureTest()
        : parserAllocate(pugi::get_memory_allocation_function()),
          parserFree(pugi::get_memory_deallocation_function()) {
        pugi::set_memory_management_functions(ParserAllocate, std::free);
    }
    ~AllocationFailureTest() override {
        allocationsBeforeFailure = 0;
        pugi::set_memory_management_functions(parserAllocate, parserFree);
    }

    pugi::allocation_function parserAllocate;
    pugi::deallocation_function parserFree;
};

TEST_F(AllocationFailureTest, EveryFailedAllocationIsAReportedFailedLoad) {
#ifdef VINRA_SANITIZED_ALLOCATION
    GTEST_SKIP() << "allocations cannot be made to fail under AddressSanitizer";
#endif
    const tools::CatalogueSize size{6, 2, 2, 2, 2, 12};
    WriteFile("vinra_product_db.xml", tools::GenerateCatalogue(size));
    const std::vector<std::pair<std::string, bool>> reported = {
        {"Out of memory while reading the catalogue", false}, {testing_support::loadFailedAlert, true}};
    const std::string fileName = "vinra_product_db.xml";  // made before any failure is planned
    long failures = 0;
    for (long n = 1;; ++n) {
        host.ClearSessionReport();
        std::unique_ptr<vinra::ProductDB> db;
        allocationsBeforeFailure = n;
        try {
            db = vinra::ReadCatalogue(fileName);
        } catch (const std::exception& e) {
            allocationsBeforeFailure = 0;
            ADD_FAILURE() << "allocation " << n << " failed and the load threw: " << e.what();
            break;
        }
        const bool failed = allocationsBeforeFailure.exchange(0) <= 0;
        if (!failed) {
            // The load needed fewer than n allocations.
            EXPECT_TRUE(db->IsLoaded());
            EXPECT_EQ(db->Variations().size(), tools::ExpectedVariations(size));
            break;
        }
        ++failures;
        EXPECT_FALSE(db->IsLoaded()) << "allocation " << n;
        EXPECT_EQ(Report(), reported) << "allocation " << n;
        if (HasFailure()) break;
    }
    EXPECT_GT(failures, 100);
}

}  // namespace
