#pragma once
// The resource of one host attribute: its record (of type R inside the host's
// attribute union), its name and its definitions.

#include <iostream>
#include <memory>

#include "host/api/ACAPinc.hpp"
#include "tessel/TextConversion.hpp"
#include "tessel/ac/interop/ErrorCodeName.hpp"
#include "tessel/ac/interop/GuidConversion.hpp"
#include "tessel/ac/interop/SyncException.hpp"
#include "tessel/ac/interop/SynchronizationContext.hpp"

namespace tessel::ac::interop {

// The host's error for a search that has nothing to go by.
inline constexpr GSErrCode insufficientSearchInformation = -7003;

template <typename T>
class APIResource : public APIResourceBase {
public:
    using Configuration = SynchronizationContext::Configuration;

    virtual void LoadFromModel(const std::shared_ptr<T>& object, Configuration& configuration) = 0;
    virtual void StoreToModel(T& object) = 0;
    virtual GSErrCode CreateInHost() = 0;
    virtual GSErrCode ModifyInHost() = 0;
    virtual GSErrCode SearchAPIObjectImpl(bool withDefinitions) = 0;

    // Creates the object in the host, or deals with an existing one of its name as
    // the policy says; registers the object when it was written.
    virtual SyncOutcome Model2Api(const std::shared_ptr<T>& object, Configuration& configuration) {
        LoadFromModel(object, configuration);
        const int policy = configuration.ConflictPolicy(object);
        SyncOutcome outcome = SyncOutcome::Failed;
        GSErrCode err = CreateInHost();
        if (err == NoError) {
            outcome = SyncOutcome::Created;
        } else if (err == APIERR_REFUSEDCMD) {
            throw SyncException("I'm afraid, you forgot to open an undoable session, Dave!", err);
        } else if (err == APIERR_ATTREXIST && policy == 2) {
            err = ModifyInHost();
            outcome = err == NoError ? SyncOutcome::Overwritten : SyncOutcome::Failed;
        } else if (err == APIERR_ATTREXIST && policy == 1) {
            return SyncOutcome::LeftUnchanged;
        }
        if (outcome == SyncOutcome::Failed) {
            // Nothing was written: say so, so that a missing object never passes unnoticed.
            std::cerr << "Model2Api failed for " << object->GetTypeName() << " \""
                      << ToUtf8Lossy(object->name) << "\": " << ErrorCodeName(err) << std::endl;
            return outcome;
        }
        object->guid = ToModelGuid(GetGuid());
        configuration.RegisterProxy(object, GetProxyKey());
        return outcome;
    }
};

// Which member of the host's attribute union a record type is.
template <typename R>
R& RecordOf(API_Attribute& attribute);
template <>
inline API_MaterialType& RecordOf<API_MaterialType>(API_Attribute& attribute) {
    return attribute.material;
}
template <>
inline API_FilltypeType& RecordOf<API_FilltypeType>(API_Attribute& attribute) {
    return attribute.filltype;
}

template <typename T, typename R>
class AttributeAPIResource : public APIResource<T> {
public:
    explicit AttributeAPIResource(API_AttrTypeID typeId) {
        ZeroRecord(attribute);
        ZeroRecord(definitions);
        attribute.header.typeID = typeId;
        attribute.header.uniStringNamePtr = &name;
    }
    ~AttributeAPIResource() override { ACAPI_DisposeAttributeDefs(&definitions); }
    AttributeAPIResource(const AttributeAPIResource&) = delete;
    AttributeAPIResource& operator=(const AttributeAPIResource&) = delete;

    void SetIndex(API_AttributeIndex index) { attribute.header.index = index; }
    void SetName(const GS::UniString& text) { name = text; }

    ProxyKey GetProxyKey() const override { return {attribute.header.index, attribute.header.guid}; }
    API_Guid GetGuid() const override { return attribute.header.guid; }

    GSErrCode CreateInHost() override {
        attribute.header.uniStringNamePtr = &name;
        return ACAPI_CreateAttribute(&attribute, &definitions);
    }
    GSErrCode ModifyInHost() override {
        attribute.header.uniStringNamePtr = &name;
        return ACAPI_ModifyAttribute(&attribute, &definitions);
    }

    GSErrCode SearchAPIObjectImpl(bool withDefinitions) override {
        attribute.header.uniStringNamePtr = &name;
        GSErrCode err = NoError;
        if (attribute.header.index >= 1 || !name.IsEmpty()) {
            err = ACAPI_GetAttribute(&attribute);
        } else if (attribute.header.guid == API_Guid{}) {
            err = ACAPI_SearchAttribute(&attribute.header);
            if (err == NoError) err = ACAPI_GetAttribute(&attribute);
        } else {
            throw SyncException("Insufficent information for SearchAPIObjectImpl()",
                                insufficientSearchInformation);
        }
        if (err == NoError && withDefinitions && ReadsDefinitions()) {
            ACAPI_DisposeAttributeDefs(&definitions);
            err = ACAPI_GetAttributeDefs(attribute.header.typeID, attribute.header.index, &definitions);
        }
        return err;
    }

    // Reads the host object the index or name identifies into the model object.
    void Api2Model(const std::shared_ptr<T>& object, SynchronizationContext::Configuration& configuration) {
        if (GSErrCode err = SearchAPIObjectImpl(true); err != NoError)
            throw SyncException("Model2Api or Api2Model synchronization failed!", err);
        this->StoreToModel(*object);
        object->guid = ToModelGuid(GetGuid());
        configuration.RegisterProxy(object, GetProxyKey());
    }

protected:
    virtual bool ReadsDefinitions() const { return true; }
    R& Record() { return RecordOf<R>(attribute); }

    API_Attribute attribute;
    GS::UniString name;  // the header's name pointer always points here
    API_AttributeDefExt definitions;
};

}  // namespace tessel::ac::interop
