// Guards connection parameters against a server name taken for a SQLite file, lost or undecoded URI parts, wrong connect strings per driver, URIs that do not read back as written, and unsupported URIs accepted silently.
#include "db/connection_params.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

#include "db/db_error.h"

namespace qora {
namespace {

TEST(ConnectionParamsTest, RuleChoosesTheBackEndFromServerAndDatabase) {
  // SQLite only when the server says so: a name that looks like a file, or
  // a file that happens to exist under the database's name, is not enough.
  const std::string existing = ::testing::TempDir() + "qora_rule_payroll";
  std::FILE* f = std::fopen(existing.c_str(), "w");
  ASSERT_NE(f, nullptr);
  std::fclose(f);
  ::unsetenv("QORA_ODBC_DRIVER");
  struct Case {
    const char* server;
    const char* database;
    TDBBackend backend;
    std::string pathOrHost;
    const char* port;
    const char* dbname;
  };
  const Case cases[] = {
      {"sqlite", "/data/payroll.db", TDBBackend::SQLite, "/data/payroll.db", "", ""},
      {"SQLite", ":memory:", TDBBackend::SQLite, ":memory:", "", ""},
      {"sqlite:/data/common.sqlite", "ignored", TDBBackend::SQLite, "/data/common.sqlite", "", ""},
      {"PAYSRV01", "C:\\Payroll\\pay.sqlite3", TDBBackend::SqlServer, "PAYSRV01", "", "C:\\Payroll\\pay.sqlite3"},
      {"/data/pay.db", "", TDBBackend::SqlServer, "/data/pay.db", "", ""},
      {"PAYSRV01", existing.c_str(), TDBBackend::SqlServer, "PAYSRV01", "", existing.c_str()},
      {"sqlprod01", "brandnew.db", TDBBackend::SqlServer, "sqlprod01", "", "brandnew.db"},
      {"sqlserver://PAYSRV01:1433/Common", "Payroll", TDBBackend::SqlServer, "PAYSRV01", "1433", "Payroll"},
      {"postgresql://pg.local:6543/common", "payroll", TDBBackend::PostgreSQL, "pg.local", "6543", "payroll"},
      {"postgres://pg.local/common", "", TDBBackend::PostgreSQL, "pg.local", "", "common"},
      {"pg:db.example.com:5433", "Payroll2024", TDBBackend::PostgreSQL, "db.example.com", "5433", "Payroll2024"},
      {"PAYSRV01\\SQLEXPRESS", "Payroll", TDBBackend::SqlServer, "PAYSRV01\\SQLEXPRESS", "", "Payroll"},
      {"PAYSRV01,1433", "Payroll", TDBBackend::SqlServer, "PAYSRV01", "1433", "Payroll"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.server) + " / " + c.database);
    const TDBConnectionParams p = ConnectionParamsFor(c.server, c.database, "", "");
    EXPECT_EQ(p.Backend, c.backend);
    if (c.backend == TDBBackend::SQLite) {
      EXPECT_EQ(p.Path, c.pathOrHost);
      EXPECT_EQ(p.DefaultDatabase(), c.pathOrHost);
    } else {
      EXPECT_EQ(p.Host, c.pathOrHost);
      EXPECT_EQ(p.Port, c.port);
      EXPECT_EQ(p.Database, c.dbname);
      EXPECT_EQ(p.DefaultDatabase(), c.dbname);
    }
  }
  std::remove(existing.c_str());
}

TEST(ConnectionParamsTest, CredentialsOfTheCallerReplaceThoseOfTheUri) {
  TDBConnectionParams p = ConnectionParamsFor("postgresql://alice:old@h/db", "", "", "");
  EXPECT_EQ(p.UserName, "alice");
  EXPECT_EQ(p.Password, "old");
  p = ConnectionParamsFor("postgresql://alice:old@h/db", "", "bob", "s3cret");
  EXPECT_EQ(p.UserName, "bob");
  EXPECT_EQ(p.Password, "s3cret");
  EXPECT_EQ(p.ConnectString(), "host=h dbname=db user=bob password=s3cret");
}

TEST(ConnectionParamsTest, OdbcDriverComesFromTheEnvironment) {
  ::unsetenv("QORA_ODBC_DRIVER");
  TDBConnectionParams p = ConnectionParamsFor("PAYSRV01", "Payroll", "sa", "pw;1");
  EXPECT_EQ(p.ConnectString(), "DRIVER={FreeTDS};SERVER=PAYSRV01;DATABASE=Payroll;UID=sa;PWD={pw;1};");
  ::setenv("QORA_ODBC_DRIVER", "ODBC Driver 18 for SQL Server", 1);
  p = ConnectionParamsFor("PAYSRV01,1433", "Payroll", "", "");
  EXPECT_EQ(p.ConnectString(),
            "DRIVER={ODBC Driver 18 for SQL Server};SERVER=PAYSRV01;PORT=1433;DATABASE=Payroll;"
            "Trusted_Connection=Yes;");
  ::unsetenv("QORA_ODBC_DRIVER");
}

TEST(ConnectionParamsTest, ParsesTargetUris) {
  TDBConnectionParams p = ParseConnectionUri("postgresql://post%40gres:p%20w@127.0.0.1:55432/pay%20db?schema=t1&sslmode=disable");
  EXPECT_EQ(p.Backend, TDBBackend::PostgreSQL);
  EXPECT_EQ(p.UserName, "post@gres");
  EXPECT_EQ(p.Password, "p w");
  EXPECT_EQ(p.Host, "127.0.0.1");
  EXPECT_EQ(p.Port, "55432");
  EXPECT_EQ(p.Database, "pay db");
  EXPECT_EQ(p.Schema, "t1");
  EXPECT_EQ(p.ConnectString(),
            "host=127.0.0.1 port=55432 dbname='pay db' user=post@gres password='p w' sslmode=disable");
  EXPECT_EQ(p.ToUri(false), "postgresql://post%40gres@127.0.0.1:55432/pay%20db?schema=t1");

  EXPECT_EQ(ParseConnectionUri("sqlite:/tmp/my file.db").ConnectString(), "db=\"/tmp/my file.db\"");

  p = ParseConnectionUri("sqlserver://sa:pw@PAYSRV01:1433/Payroll?driver=FreeTDS");
  EXPECT_EQ(p.Backend, TDBBackend::SqlServer);
  EXPECT_EQ(p.OdbcDriver, "FreeTDS");
  EXPECT_EQ(p.Port, "1433");
}

TEST(ConnectionParamsTest, PostgreSQLCanGoThroughOdbc) {
  const TDBConnectionParams p =
      ParseConnectionUri("postgresql://postgres@127.0.0.1:55432/postgres?schema=s1&odbc=PostgreSQL%20Unicode");
  EXPECT_TRUE(p.UsesOdbc());
  EXPECT_EQ(p.ConnectString(),
            "DRIVER={PostgreSQL Unicode};SERVER=127.0.0.1;PORT=55432;DATABASE=postgres;UID=postgres;PWD=;Protocol=7.4-1;");
  EXPECT_FALSE(ParseConnectionUri("postgresql://h/d").UsesOdbc());
  EXPECT_TRUE(ParseConnectionUri("sqlserver://h/d").UsesOdbc());
}

TEST(ConnectionParamsTest, UriRoundTripsThroughToUri) {
  for (const char* uri : {"postgresql://u:p@h:1/d?schema=s", "sqlite::memory:", "postgresql://h",
                          "postgresql://h/d?schema=x&odbc=PostgreSQL%20ANSI"}) {
    const TDBConnectionParams p = ParseConnectionUri(uri);
    EXPECT_EQ(p.ToUri(), uri);
    EXPECT_EQ(ParseConnectionUri(p.ToUri()).ConnectString(), p.ConnectString());
  }
}

TEST(ConnectionParamsTest, RejectsUnsupportedUris) {
  for (const char* uri : {"mysql://h/d", "sqlite:", "postgresql://", "/tmp/x.db", ""}) {
    try {
      ParseConnectionUri(uri);
      ADD_FAILURE() << uri;
    } catch (const EDatabaseError& e) {
      EXPECT_EQ(std::string(e.what()), std::string("Unsupported database URI \"") + uri + "\"");
    }
  }
}

}  // namespace
}  // namespace qora
