#include "tessel/ac/interop/StreamWriter.hpp"

#include "host/api/ACAPinc.hpp"
#include "tessel/ac/interop/ReportWriter.hpp"

namespace tessel::ac::interop {

StreamWriter::StreamWriter(std::ostream& target) : previous(target.rdbuf()), target(target) {
    target.rdbuf(captured.rdbuf());
}

void StreamWriter::Flush() { captured.flush(); }

StreamWriter::~StreamWriter() {
    captured.flush();
    target.rdbuf(previous);
}

void ReportWriter::Flush() {
    captured.flush();
    if (failed) ACAPI_WriteReport(GS::UniString(commandFailedAlert), true);
    // str() is the whole text ever written, from the start of the buffer.
    ACAPI_WriteReport(GS::UniString(captured.str(), CC_Default), false);
    captured.clear();
}

ReportWriter::~ReportWriter() { ReportWriter::Flush(); }

}  // namespace tessel::ac::interop
