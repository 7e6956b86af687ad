// qora db: creates the payroll product's databases.
//   qora db init TARGET [--payroll TARGET] [--sample]
//     creates every table, view, function and procedure of the common
//     database in TARGET and of the payroll database in the --payroll target
//     (TARGET itself when not given); --sample adds the sample data set
//     and stores the sample award through the award import. Each database
//     is created in one transaction: a failure leaves it as it was.
//   qora db schema BACKEND [common|payroll]
//     prints a schema script (BACKEND: sqlite, postgresql, sqlserver), e.g.
//     to run the SQL Server script with the server's own tools.
// Targets are URIs: sqlite:PATH, postgresql://user@host:port/database[?schema=name],
// sqlserver://user:password@host/database; a path ending in .db, .sqlite or
// .sqlite3 is an SQLite file.
#include <iostream>
#include <memory>
#include <string>

#include "award/sample_award.h"
#include "cli_errors.h"
#include "command.h"
#include "db/connection.h"
#include "db/schema.h"
#include "target.h"

namespace {

int RunInit(const std::string& target, const std::string& payrollTarget, bool sample) {
  // The payroll target is read first so that messages name the common one.
  const std::string payrollUri = payrollTarget.empty() ? "" : qora::cli::TargetUri(payrollTarget);
  auto common = qora::CreateConnection(qora::ParseConnectionUri(qora::cli::TargetUri(target)));
  common->Open();
  std::unique_ptr<qora::TDBConnection> separate;
  if (!payrollUri.empty()) {
    separate = qora::CreateConnection(qora::ParseConnectionUri(payrollUri));
    separate->Open();
  }
  qora::TDBConnection& payroll = separate ? *separate : *common;
  {
    // The sample award goes in with the rest of the payroll database or not at all.
    qora::TDBTransaction payroll_work(payroll);
    qora::CreateDatabases(*common, payroll, sample);
    if (sample) qora::InstallSampleAward(payroll);
    payroll_work.Commit();
  }
  std::cout << "Created the common database in " << common->Params().ToUri(false) << "\n"
            << "Created the payroll database in " << payroll.Params().ToUri(false) << "\n";
  if (sample) {
    std::cout << "Added the sample data; payroll link token " << qora::kSamplePayrollToken << "\n"
              << "Stored the sample award HOSP (samples/awards/HOSP.xml) and its employee assignments\n";
  }
  return 0;
}

int RunSchema(const std::string& backendName, const std::string& which) {
  qora::TDBBackend backend;
  if (backendName == "sqlite") {
    backend = qora::TDBBackend::SQLite;
  } else if (backendName == "postgresql") {
    backend = qora::TDBBackend::PostgreSQL;
  } else if (backendName == "sqlserver") {
    backend = qora::TDBBackend::SqlServer;
  } else {
    qora::cli::PrintError("Unknown back end \"" + backendName + "\" (sqlite, postgresql or sqlserver)");
    return qora::cli::kExitUsage;
  }
  if (which != "payroll") std::cout << qora::SchemaScript(backend, qora::TDatabaseKind::Common);
  if (which != "common") std::cout << qora::SchemaScript(backend, qora::TDatabaseKind::Payroll);
  return 0;
}

qora::cli::CommandRegistrar reg([](CLI::App& app, int& exitCode) {
  auto* db = app.add_subcommand("db", "Create the common and payroll databases");
  db->require_subcommand(1);

  auto* init = db->add_subcommand("init", "Create all database objects, optionally with sample data");
  auto target = std::make_shared<std::string>();
  auto payroll = std::make_shared<std::string>();
  auto sample = std::make_shared<bool>(false);
  init->add_option("TARGET", *target, qora::cli::TargetFormsText())
      ->required();
  init->add_option("--payroll", *payroll, "a separate target for the payroll database");
  init->add_flag("--sample", *sample, "add the sample data set");
  init->callback([target, payroll, sample, &exitCode] {
    exitCode = qora::cli::Guarded([&] { return RunInit(*target, *payroll, *sample); });
  });

  auto* schema = db->add_subcommand("schema", "Print a schema script");
  auto backend = std::make_shared<std::string>();
  auto which = std::make_shared<std::string>("both");
  schema->add_option("BACKEND", *backend, "sqlite, postgresql or sqlserver")->required();
  schema->add_option("DATABASE", *which, "common, payroll or both")
      ->check(CLI::IsMember({"common", "payroll", "both"}));
  schema->callback([backend, which, &exitCode] { exitCode = RunSchema(*backend, *which); });
});

}  // namespace
