#include "tessel/ac/interop/CommandGuard.hpp"

#include <boost/exception/diagnostic_information.hpp>
#include <exception>
#include <iostream>

#include "host/api/ACAPinc.hpp"
#include "tessel/ac/interop/ReportWriter.hpp"

namespace tessel::ac::interop {

namespace {

// What Boost can tell of the exception being handled; nothing for a type it does not know.
std::string CurrentDiagnosticInformation() {
    try {
        throw;
    } catch (const boost::exception& e) {
        return boost::diagnostic_information(e);
    } catch (const std::exception& e) {
        return boost::diagnostic_information(e);
    } catch (...) {
        return "No diagnostic information available.";
    }
}

}  // namespace

std::string CurrentFailureText() {
    try {
        throw;
    } catch (const std::exception& e) {
        return std::string("LOAD FAILED! \n") + e.what() + "\n";
    } catch (const boost::exception& e) {
        return "LOAD FAILED!! \n" + boost::diagnostic_information(e);
    } catch (...) {
        return "LOAD FAILED!!! \n" + CurrentDiagnosticInformation();
    }
}

bool RunGuarded(const std::function<void()>& command) {
    ReportWriter out(std::cout);
    bool failed = false;
    {
        ReportWriter err(std::cerr);
        try {
            command();
        } catch (...) {
            std::cerr << CurrentFailureText() << std::flush;
            failed = true;
        }
        err.SetFailed(failed);
    }  // the error writer ends first, then the output writer
    return !failed;
}

bool RunAtHandlerEdge(const std::function<void()>& handler) {
    try {
        handler();
        return true;
    } catch (...) {
        const std::exception_ptr failure = std::current_exception();
        try {
            RunGuarded([&] { std::rethrow_exception(failure); });
        } catch (...) {
            // Not even the report could be written: the host still must not see it.
        }
        return false;
    }
}

GSErrCode CallFromHost(const std::function<GSErrCode()>& entry, GSErrCode onFailure) {
    try {
        return entry();
    } catch (...) {
        try {
            const std::string text = CurrentFailureText();
            ACAPI_WriteReport(GS::UniString(commandFailedAlert), true);
            ACAPI_WriteReport(GS::UniString(text), false);
        } catch (...) {
            // Reporting failed too (no memory, say): the host still must not see it.
        }
        return onFailure;
    }
}

}  // namespace tessel::ac::interop
