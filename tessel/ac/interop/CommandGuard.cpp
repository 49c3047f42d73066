#include "tessel/ac/interop/CommandGuard.hpp"

#include <boost/exception/diagnostic_information.hpp>
#include <iostream>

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

bool RunGuarded(const std::function<void()>& command) {
    ReportWriter out(std::cout);
    bool failed = false;
    {
        ReportWriter err(std::cerr);
        try {
            command();
        } catch (const std::exception& e) {
            std::cerr << "LOAD FAILED! " << std::endl << e.what() << std::endl;
            failed = true;
        } catch (const boost::exception& e) {
            std::cerr << "LOAD FAILED!! " << std::endl << boost::diagnostic_information(e);
            failed = true;
        } catch (...) {
            std::cerr << "LOAD FAILED!!! " << std::endl << CurrentDiagnosticInformation();
            failed = true;
        }
        err.SetFailed(failed);
    }  // the error writer ends first, then the output writer
    return !failed;
}

}  // namespace tessel::ac::interop
