#pragma once
// The stand-in host with operations made to fail: while a HostFault lives the add-on
// is handed a copy of the host's function table in which each named operation
// returns the given error on its nth call (every call for 0) and serves as usual
// otherwise. Operations: "GetElementMemo", "GDAT", "CDAT", "ISSG", "SUSP",
// "GetElement3DInfo" (of curtain-wall panels and frames only), and
// "GetComponent3D", which instead of failing makes every polygon edge of even index
// read as a contour end (a polygon of one-edge rings).

#include <initializer_list>
#include <string>
#include <vector>

#include "host/api/ACAPinc.hpp"
#include "host/sim/Host.hpp"

namespace testing_support {

class HostFault {
public:
    struct Fault {
        std::string operation;
        int nth;  // 0: every call
        GSErrCode code;
    };

    HostFault(host::sim::Host& host, std::string operation, int nth, GSErrCode code)
        : HostFault(host, {Fault{std::move(operation), nth, code}}) {}
    HostFault(host::sim::Host& host, std::initializer_list<Fault> list) : host(host) {
        faults.assign(list.begin(), list.end());
        calls.assign(faults.size(), 0);
        table = host.FunctionTable();
        table.GetElementMemo = [](const API_Guid& guid, API_ElementMemo* memo, std::uint64_t mask) {
            GSErrCode err = NoError;
            return Fails("GetElementMemo", err) ? err : Host().GetElementMemo(guid, memo, mask);
        };
        table.DatabaseCommand = [](API_DatabaseCommandID code, void* a, void* b) {
            GSErrCode err = NoError;
            const char* name = code == APIDb_GetCurrentDatabaseID ? "GDAT" : "CDAT";
            return Fails(name, err) ? err : Host().DatabaseCommand(code, a, b);
        };
        table.EnvironmentCommand = [](API_EnvironmentID code, void* a, void* b) {
            GSErrCode err = NoError;
            return code == APIEnv_IsSuspendGroupOnID && Fails("ISSG", err)
                       ? err
                       : Host().EnvironmentCommand(code, a, b);
        };
        table.ElementToolCommand = [](const GS::Array<API_Guid>& elements, API_ToolCmdID code) {
            GSErrCode err = NoError;
            return Fails("SUSP", err) ? err : Host().ElementToolCommand(elements, code);
        };
        table.GetElement3DInfo = [](const API_Elem_Head& head, API_ElemInfo3D* info) {
            GSErrCode err = NoError;
            const bool part = head.typeID == API_CurtainWallPanelID || head.typeID == API_CurtainWallFrameID;
            return part && Fails("GetElement3DInfo", err) ? err : Host().GetElement3DInfo(head, info);
        };
        table.GetComponent3D = [](API_Component3D* component) {
            GSErrCode err = Host().GetComponent3D(component);
            const bool edge = err == NoError && component->header.typeID == API_PedgID;
            if (edge && component->header.index % 2 == 0 && Fails("GetComponent3D", err)) {
                component->pedg.pedg = 0;
                err = NoError;
            }
            return err;
        };
        ACAPI_SetFunctionTable(&table);
    }
    ~HostFault() {
        faults.clear();
        calls.clear();
        ACAPI_SetFunctionTable(&host.FunctionTable());
    }
    HostFault(const HostFault&) = delete;
    HostFault& operator=(const HostFault&) = delete;

private:
    static host::sim::Host& Host() { return host::sim::Host::Current(); }
    // Counts the call; true, with the error, when a fault of the operation strikes.
    static bool Fails(const char* operation, GSErrCode& err) {
        bool fails = false;
        for (std::size_t i = 0; i < faults.size(); ++i) {
            if (faults[i].operation != operation) continue;
            ++calls[i];
            if (!fails && (faults[i].nth == 0 || calls[i] == faults[i].nth)) {
                fails = true;
                err = faults[i].code;
            }
        }
        return fails;
    }

    host::sim::Host& host;
    API_FunctionTable table;
    inline static std::vector<Fault> faults;
    inline static std::vector<int> calls;
};

}  // namespace testing_support
