// Carrying surface materials and solid fills into the stand-in host and back.

#include <gtest/gtest.h>

#include <iostream>
#include <sstream>

#include "host/sim/Host.hpp"
#include "tessel/TesselException.hpp"
#include "tessel/ac/interop/CommandGuard.hpp"
#include "tessel/ac/interop/SolidFillResource.hpp"
#include "tessel/ac/interop/SurfaceMaterialResource.hpp"
#include "tests/support/Scratch.hpp"

namespace {

using namespace tessel::ac;
using namespace tessel::ac::interop;
using Configuration = SynchronizationContext::Configuration;
using testing_support::CapturedErrors;

// Model2Api acts on this answer when the object is already there: 1 leaves the existing one alone,
// and 0 makes an existing name an error. The field is public so that a test can switch between the
// two halfway.
class KeepExisting : public Configuration {
public:
    int ConflictPolicy(const std::shared_ptr<PlanObject>&) override { return policy; }
    int policy = 1;
};

// The tests read Model2Api's outcome as a number: 0 for a registered object that was kept, 1 for
// created, 2 for overwritten, 3 for failed, and 4 for an existing host object of the same name
// that was left as it is.
class SynchronizationTest : public ::testing::Test {
protected:
    // The material has no fill and its GUID is still the default one; a successful write sets the
    // GUID. The shine of 2500 serves later as the mark of an untouched record.
    std::shared_ptr<SurfaceMaterialAttribute> Material(const std::u16string& name) {
        auto m = std::make_shared<SurfaceMaterialAttribute>();
        m->name = name;
        m->shine = 2500;
        m->ambient = 50;
        m->surfaceColor = {0.9, 0.8, 0.7};
        m->surfaceTexture.name = u"struktur.jpg";
        return m;
    }

    // Runs f as one undoable step and returns what it returned.
    int InStep(const std::function<int()>& f) {
        // The host's callback can only return an error code, so the outcome travels through this
        // captured variable. An exception from f skips the assignment and reaches the test through
        // the host call.
        int result = 0;
        ACAPI_CallUndoableCommand(GS::UniString("sync"), [&] {
            result = f();
            return NoError;
        });
        return result;
    }

    // Reading the fill also registers it in the given configuration. Pass the configuration that
    // will later write the material, so that the fill's host index is known there.
    std::shared_ptr<SolidFillAttribute> BaseFill(Configuration& configuration) {
        auto fill = std::make_shared<SolidFillAttribute>();
        SolidFillResource resource;
        resource.SetIndex(host::sim::solidFillIndex);
        resource.Api2Model(fill, configuration);
        return fill;
    }

    host::sim::Host host;
};

// Reading registers the object in both directions: GetProxy leads from the object to its host
// index, and ObjectOf leads from the GUID back to the same object.
TEST_F(SynchronizationTest, Api2ModelReadsTheBaseFill) {
    Configuration configuration;
    auto fill = BaseFill(configuration);
    EXPECT_EQ(fill->name, u"Solid Fill");
    EXPECT_EQ(fill->index, host::sim::solidFillIndex);
    EXPECT_EQ(fill->guid, ToModelGuid(host.Attribute(API_FilltypeID, 65)->record.header.guid));
    EXPECT_EQ(configuration.GetProxy(fill), 65);
    EXPECT_EQ(configuration.ObjectOf(fill->guid), fill);
    EXPECT_EQ(host.OpenDefinitions(), 0);  // the resource released what it read

    // No fill has the index 9999, so the read must throw and carry the host's own error code along
    // with the general message.
    SolidFillResource missing;
    missing.SetIndex(9999);
    try {
        missing.Api2Model(std::make_shared<SolidFillAttribute>(), configuration);
        FAIL();
    } catch (const SyncException& e) {
        EXPECT_STREQ(e.what(), "Model2Api or Api2Model synchronization failed!");
        EXPECT_EQ(e.GetErrorCode(), APIERR_BADINDEX);
    }
}

// The material's record refers to the fill by host index, so ifill must be 65, the index that
// BaseFill read. The host's new GUID and index are carried back to the model object and its
// configuration.
TEST_F(SynchronizationTest, CreatesAMaterialWithItsFill) {
    Configuration configuration;
    auto material = Material(u"Vinra\u00A0P1");
    material->fill = BaseFill(configuration);
    material->fillColorIndex = 3;
    EXPECT_EQ(InStep([&] { return configuration.Model2Api(material); }), 1);

    const host::sim::AttributeSlot* slot = host.Attribute(API_MaterialID, 1);
    ASSERT_NE(slot, nullptr);
    EXPECT_EQ(slot->name.ToU16(), u"Vinra\u00A0P1");
    const API_MaterialType& r = slot->record.material;
    EXPECT_EQ(r.shine, 2500);
    EXPECT_EQ(r.ambientPc, 50);
    EXPECT_DOUBLE_EQ(r.surfaceRGB.f_green, 0.8);
    EXPECT_EQ(r.ifill, 65);
    EXPECT_EQ(r.fillCol, 3);
    EXPECT_EQ(r.useMaterialSettings, 1);
    EXPECT_EQ(std::u16string(r.texture.fileName), u"struktur.jpg");
    EXPECT_EQ(material->guid, ToModelGuid(slot->record.header.guid));
    EXPECT_EQ(configuration.GetProxy(material), 1);
    // The solid fill was read, never written.
    EXPECT_EQ(host.CurrentProject().fills.size(), host::sim::DefaultFills().size());
}

TEST_F(SynchronizationTest, AnExistingNameIsOverwritten) {
    Configuration first;
    ASSERT_EQ(InStep([&] { return first.Model2Api(Material(u"Vinra\u00A0X")); }), 1);
    // The GUID is copied before the second write, so that it can be compared with what the
    // overwriting object receives.
    const API_Guid hostGuid = host.Attribute(API_MaterialID, 1)->record.header.guid;

    // A fresh configuration knows nothing of the first object, so the match can only be made by
    // name. The write changes the shine from 2500 to 10 in place, with index and GUID staying the
    // same, and therefore answers 2 instead of 1.
    Configuration second;
    auto again = Material(u"Vinra\u00A0X");
    again->shine = 10;
    EXPECT_EQ(InStep([&] { return second.Model2Api(again); }), 2);
    EXPECT_EQ(host.CurrentProject().materials.size(), 1u);
    EXPECT_EQ(host.Attribute(API_MaterialID, 1)->record.material.shine, 10);
    EXPECT_EQ(again->guid, ToModelGuid(hostGuid));
    EXPECT_EQ(second.GetProxy(again), 1);
}

TEST_F(SynchronizationTest, PoliciesForExistingObjects) {
    KeepExisting keep;
    auto material = Material(u"Vinra\u00A0K");
    ASSERT_EQ(InStep([&] { return keep.Model2Api(material); }), 1);
    // Recording starts after the material was created, so the log holds only what the next step
    // causes. Its single entry comes from InStep itself.
    host.RecordCalls(true);
    host.ClearCallLog();
    // Registered and kept: no host call at all.
    EXPECT_EQ(InStep([&] { return keep.Model2Api(material); }), 0);
    EXPECT_EQ(host.CallLog(), std::vector<std::string>{"CallUndoableCommand"});

    // Another object of the same name: left as it is.
    auto other = Material(u"Vinra\u00A0K");
    // A shine of 1 would replace the 2500 in the host if the object were written after all.
    other->shine = 1;
    EXPECT_EQ(InStep([&] { return keep.Model2Api(other); }), 4);
    EXPECT_EQ(host.Attribute(API_MaterialID, 1)->record.material.shine, 2500);
    EXPECT_THROW(keep.GetProxy(other), tessel::TesselException);

    // Any other policy fails on an existing name, and says so.
    keep.policy = 0;
    CapturedErrors errors;
    EXPECT_EQ(InStep([&] { return keep.Model2Api(other); }), 3);
    EXPECT_EQ(errors.Text(),
              "Model2Api failed for SurfaceMaterialAttribute \"Vinra\u00A0K\": APIERR_ATTREXIST\n");
}

// The host refuses an empty name with APIERR_BADNAME. Model2Api answers 3 and writes one line to
// the error stream instead of throwing, and the object keeps its default GUID.
TEST_F(SynchronizationTest, AFailedWriteRegistersNothingAndIsReported) {
    Configuration configuration;
    auto unnamed = Material(u"");
    CapturedErrors errors;
    EXPECT_EQ(InStep([&] { return configuration.Model2Api(unnamed); }), 3);
    EXPECT_EQ(errors.Text(), "Model2Api failed for SurfaceMaterialAttribute \"\": APIERR_BADNAME\n");
    EXPECT_EQ(unnamed->guid, Guid{});
    try {
        configuration.GetProxy(unnamed);
        FAIL();
    } catch (const tessel::TesselException& e) {
        EXPECT_STREQ(e.what(),
                     "SynchronizationContext.GetProxy(): SurfaceMaterialAttribute not imported yet :(");
    }
    // A null object has its own message, so it is not mistaken for one that was not imported yet.
    try {
        configuration.GetProxy(nullptr);
        FAIL();
    } catch (const tessel::TesselException& e) {
        EXPECT_STREQ(e.what(), "SynchronizationContext.GetProxy(): obj is null!");
    }
}

// 0xDBFF is the first half of a surrogate pair without its second half, so it has no valid UTF-8
// form. The message must show the replacement character U+FFFD, bytes EF BF BD, in its place and
// must not throw while being built.
TEST_F(SynchronizationTest, AFailureMessageNamesAMalformedNameReadably) {
    const std::u16string name = std::u16string(u"Vinra\u00A0") + char16_t(0xDBFF);
    KeepExisting failing;
    failing.policy = 0;
    // The first write succeeds despite policy 0, since the name is still free; it only prepares
    // the conflict for the second one.
    ASSERT_EQ(InStep([&] { return failing.Model2Api(Material(name)); }), 1);
    CapturedErrors errors;
    int outcome = 0;
    EXPECT_NO_THROW(outcome = InStep([&] { return failing.Model2Api(Material(name)); }));
    EXPECT_EQ(outcome, 3);
    EXPECT_EQ(
        errors.Text(),
        "Model2Api failed for SurfaceMaterialAttribute \"Vinra\u00A0\xEF\xBF\xBD\": APIERR_ATTREXIST\n");
}

// A failed write is an outcome and not an exception, so the command counts as completed:
// RunGuarded answers true, there is no alert, and the line from the error stream becomes the first
// of the two usual entries.
TEST_F(SynchronizationTest, InsideACommandTheFailureReachesTheSessionReport) {
    EXPECT_TRUE(RunGuarded([&] {
        Configuration configuration;
        InStep([&] { return configuration.Model2Api(Material(u"")); });
    }));
    ASSERT_EQ(host.SessionReport().size(), 2u);
    EXPECT_EQ(host.SessionReport()[0].text.ToCStr(),
              "Model2Api failed for SurfaceMaterialAttribute \"\": APIERR_BADNAME\n");
    EXPECT_FALSE(host.SessionReport()[0].alert);
}

// Called without InStep, Model2Api throws instead of answering 3. A missing undoable step is thus
// kept apart from an ordinary failed write, and the project stays empty.
TEST_F(SynchronizationTest, ChangesOutsideAStepAreRefused) {
    Configuration configuration;
    try {
        configuration.Model2Api(Material(u"Vinra\u00A0Y"));
        FAIL();
    } catch (const SyncException& e) {
        EXPECT_STREQ(e.what(), "I'm afraid, you forgot to open an undoable session, Dave!");
        EXPECT_EQ(e.GetErrorCode(), APIERR_REFUSEDCMD);
    }
    EXPECT_TRUE(host.CurrentProject().materials.empty());
}

// The limit is tested on both sides: 256 characters are stored in full, and 257 throw instead of
// being cut off. The exception also has to pass through the undoable command to reach the test.
TEST_F(SynchronizationTest, TextureNamesFitTheHostsBuffer) {
    Configuration configuration;
    auto fits = Material(u"Vinra\u00A0T256");
    fits->surfaceTexture.name = std::u16string(256, u'x');
    EXPECT_EQ(InStep([&] { return configuration.Model2Api(fits); }), 1);
    EXPECT_EQ(std::u16string(host.Attribute(API_MaterialID, 1)->record.material.texture.fileName).size(),
              256u);

    auto tooLong = Material(u"Vinra\u00A0T257");
    tooLong->surfaceTexture.name = std::u16string(257, u'x');
    try {
        InStep([&] { return configuration.Model2Api(tooLong); });
        FAIL();
    } catch (const tessel::TesselException& e) {
        EXPECT_STREQ(e.what(), "CopyString: limit exceeded!");
    }
}

// The material is found by name alone and read into a new object through a separate configuration,
// so every value compared comes from the host and not from the object that was written.
TEST_F(SynchronizationTest, MaterialsReadBackAsTheyWereWritten) {
    Configuration configuration;
    auto material = Material(u"Vinra\u00A0R");
    material->fill = BaseFill(configuration);
    material->specularColor = {0.1, 0.2, 0.3};
    material->surfaceTexture = {1, 2.5, 3.5, 0.25, u"tre.jpg"};
    ASSERT_EQ(InStep([&] { return configuration.Model2Api(material); }), 1);

    Configuration reading;
    auto read = std::make_shared<SurfaceMaterialAttribute>();
    SurfaceMaterialResource resource;
    resource.SetName(GS::UniString(u"Vinra\u00A0R"));
    resource.Api2Model(read, reading);
    EXPECT_EQ(read->index, 1);
    EXPECT_EQ(read->guid, material->guid);
    EXPECT_EQ(read->shine, 2500);
    EXPECT_DOUBLE_EQ(read->specularColor.blue, 0.3);
    EXPECT_EQ(read->surfaceTexture.name, u"tre.jpg");
    EXPECT_DOUBLE_EQ(read->surfaceTexture.sizeY, 3.5);
    // The record was written with a fill, yet the read leaves this pointer null.
    EXPECT_EQ(read->fill, nullptr);  // callers attach the fill object
    EXPECT_EQ(reading.GetProxy(read), 1);
}

// The text lists the fields from the most significant digit on, whatever the byte order of the
// machine, and converting back must give the identical host GUID.
TEST(GuidConversionTest, ModelGuidsReadAsTheirTextForm) {
    API_Guid host{};
    host.time_low = 0xc548a432;
    host.time_mid = 0x7983;
    host.time_hi_and_version = 0x44cd;
    host.clock_seq_hi_and_reserved = 0x9a;
    host.clock_seq_low = 0xb6;
    // These six bytes are the last group of the text, b64df127c178, in the order in which they are
    // read.
    const std::uint8_t node[6] = {0xb6, 0x4d, 0xf1, 0x27, 0xc1, 0x78};
    std::copy(node, node + 6, host.node);
    const Guid model = ToModelGuid(host);
    EXPECT_EQ(GuidText(model), "c548a432-7983-44cd-9ab6-b64df127c178");
    EXPECT_EQ(ToHostGuid(model), host);
}

}  // namespace
