// Guards the connection on every back end against values bound or read back wrongly, dates compared as text, columns found by exact case only, NULL aggregates, lost errors, rewritten statements that fail, and nested transactions; stored values against wrong conversions between kinds, text read as the wrong type without an error, dates losing their time or milliseconds, and equality across kinds; and connection parameters against a server name taken for a SQLite file, lost or undecoded URI parts, wrong connect strings per driver, URIs that do not read back as written, and unsupported URIs accepted silently.
#include "db/connection.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

#include "db/connection_params.h"
#include "db/schema.h"
#include "db/sql_dialect.h"
#include "db_test_support.h"
#include "db/db_error.h"

namespace qora {
namespace {

using testing::BackendParamName;
using testing::DbBackendTest;
using testing::ErrorOf;

class ConnectionTest : public DbBackendTest {
 protected:
  void SetUp() override {
    OpenDatabase(false, false);
    if (IsSkipped()) return;
    Db().Execute("create table t_values (idValue INTEGER PRIMARY KEY, iCount INTEGER, fAmount DOUBLE PRECISION, "
                 "cName VARCHAR(100), dWhen TIMESTAMP, bFlag INTEGER)");
  }
};

TEST_P(ConnectionTest, ParametersRoundTripWithTheirTypes) {
  const TDateTime night = EncodeDateTime(2025, 4, 15, 22, 0, 0);
  struct Case {
    int id;
    TDBValue count;
    TDBValue amount;
    TDBValue name;
    TDBValue when;
    TDBValue flag;
  };
  const Case cases[] = {
      {1, 42, 1234.5678, "O'Brien said \"hi\"; drop table t_values; --", TDBValue::DateTime(night), true},
      {2, -2147483647, 0.1 + 0.2, "", TDBValue::DateTime(EncodeDate(1899, 12, 30)), false},
      {3, TDBValue(), TDBValue(), TDBValue(), TDBValue(), TDBValue()},
      {4, 0, -1e-7, "Ünïcödé – ✓", TDBValue::DateTime(EncodeDateTime(2024, 2, 29, 23, 59, 59)), 1},
  };
  for (const Case& c : cases) {
    Db().Execute("insert into t_values (idValue, iCount, fAmount, cName, dWhen, bFlag) "
                 "values (:Id, :Count, :Amount, :Name, :When, :Flag)",
                 {{"Id", c.id}, {"Count", c.count}, {"Amount", c.amount}, {"Name", c.name}, {"When", c.when},
                  {"Flag", c.flag}});
  }
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    const TDBResult result = Db().Query("select * from t_values where idValue = :Id", {{"Id", c.id}});
    ASSERT_EQ(result.RowCount(), 1);
    const TDBRow& row = result[0];
    EXPECT_EQ(row["iCount"].IsNull(), c.count.IsNull());
    EXPECT_EQ(row["iCount"].AsInteger(), c.count.AsInteger());
    EXPECT_EQ(row["fAmount"].IsNull(), c.amount.IsNull());
    EXPECT_DOUBLE_EQ(row["fAmount"].AsFloat(), c.amount.AsFloat());
    EXPECT_EQ(row["cName"].AsString(), c.name.AsString());
    EXPECT_EQ(row["dWhen"].IsNull(), c.when.IsNull());
    EXPECT_NEAR(row["dWhen"].AsDateTime(), c.when.AsDateTime(), 1e-9);
    EXPECT_EQ(row["bFlag"].AsBoolean(), c.flag.AsBoolean());
  }
}

TEST_P(ConnectionTest, DatesCompareAsDatesAndKeepTheirTimeOfDay) {
  // The third date is written by hand, without a time, as another tool might.
  Db().Execute("insert into t_values (idValue, dWhen) values (1, :D1), (2, :D2), (3, '2025-04-15')",
               {{"D1", TDBValue::DateTime(EncodeDateTime(2025, 4, 14, 0, 0, 0))},
                {"D2", TDBValue::DateTime(EncodeDateTime(2025, 4, 14, 23, 30, 0))}});
  const TDBParams d14 = {{"D", TDBValue::DateTime(EncodeDate(2025, 4, 14))}};
  const TDBParams d15 = {{"D", TDBValue::DateTime(EncodeDate(2025, 4, 15))}};
  EXPECT_EQ(Db().QueryValue("select idValue from t_values where dWhen = :D", d15).AsInteger(), 3);
  // A date literal as the payroll statements format it, and a bound date.
  EXPECT_EQ(Db().QueryValue("select count(*) from t_values where dWhen < '2025-04-15'").AsInteger(), 2);
  EXPECT_EQ(Db().QueryValue("select count(*) from t_values where dWhen >= '2025-04-14'").AsInteger(), 3);
  EXPECT_EQ(Db().QueryValue("select count(*) from t_values where dWhen <= :D", d14).AsInteger(), 1);
  EXPECT_EQ(Db().QueryValue("select max(dWhen) from t_values where dWhen < :D", d15).AsDateTime(),
            EncodeDateTime(2025, 4, 14, 23, 30, 0));
}

TEST_P(ConnectionTest, ColumnsAreFoundIgnoringCaseAndTheFirstOfTwoNamesWins) {
  Db().Execute("insert into t_values (idValue, iCount, cName) values (1, 5, 'five')");
  // A narrow result is searched one way, a wide one (more columns) another.
  for (const std::string& more : {std::string(), std::string(", 0 as f1, 0 as f2, 0 as f3, 0 as f4, 0 as f5, "
                                                             "0 as f6, 0 as f7, 0 as f8, 0 as f9, 0 as f10")}) {
    SCOPED_TRACE(more.empty() ? "narrow" : "wide");
    const TDBResult result = Db().Query("select V.iCount, V.cName, W.idValue * 10 as iCount, 7 as MixedCase" + more +
                                        " from t_values V join t_values W on W.idValue = V.idValue");
    ASSERT_EQ(result.RowCount(), 1);
    const TDBRow& row = result[0];
    EXPECT_EQ(row["ICOUNT"].AsInteger(), 5);
    EXPECT_EQ(row["cname"].AsString(), "five");
    EXPECT_EQ(row["MIXEDCASE"].AsInteger(), 7);
    EXPECT_EQ(row.Field(2).AsInteger(), 10);
    EXPECT_EQ(row.FindField("cMissing"), nullptr);
    EXPECT_EQ(ErrorOf<EDatabaseError>([&] { row.FieldByName("cMissing"); }), "Field 'cMissing' not found");
  }
}

TEST_P(ConnectionTest, EmptyResultMeansNoRow) {
  const TDBResult result = Db().Query("select * from t_values where idValue = :Id", {{"Id", 99}});
  EXPECT_TRUE(result.Empty());
  EXPECT_TRUE(Db().QueryValue("select iCount from t_values where idValue = 99").IsNull());
  // An aggregate over no rows is one row holding null.
  EXPECT_TRUE(Db().QueryValue("select max(dWhen) from t_values").IsNull());
  EXPECT_EQ(Db().QueryValue("select max(dWhen) from t_values").AsDateTime(), 0.0);
}

TEST_P(ConnectionTest, ServerErrorsBecomEDatabaseErrors) {
  EXPECT_THROW(Db().Query("select * from _estblNoSuchTable"), EDatabaseError);
  EXPECT_THROW(Db().Execute("insert into t_values (idValue) values (1), (1)"), EDatabaseError);
  EXPECT_THROW(Db().Query("select * from t_values where idValue = :Id"), EDatabaseError);
  const std::string error = ErrorOf<EDatabaseError>([&] { Db().ExecProc("_esspNoSuchProcedure", {{"iValue", 1}}); });
  if (Backend() == TDBBackend::SQLite) {
    EXPECT_EQ(error, "Could not find stored procedure '_esspNoSuchProcedure'.");
  }
  // The connection is still usable after a failure.
  EXPECT_EQ(Db().QueryValue("select count(*) from t_values").AsInteger(), 0);
}

TEST_P(ConnectionTest, ClosedConnectionRefusesStatementsAndReopens) {
  auto other = Database().OpenAnother();
  other->Close();
  EXPECT_FALSE(other->Connected());
  EXPECT_THROW(other->Query("select 1"), EDatabaseError);
  other->Open();
  other->Execute("insert into t_values (idValue, iCount) values (7, 70)");
  EXPECT_EQ(Db().QueryValue("select iCount from t_values where idValue = 7").AsInteger(), 70);
}

TEST_P(ConnectionTest, SqlServerFormsRunAfterRewriting) {
  Db().Execute("insert into t_values (idValue, iCount, dWhen) values (1, 1, NULL), (2, 2, :D), (3, 3, :E)",
               {{"D", TDBValue::DateTime(EncodeDate(2025, 1, 1))}, {"E", TDBValue::DateTime(EncodeDate(2025, 6, 1))}});
  const TDBParams date1 = {{"Date1", TDBValue::DateTime(EncodeDate(2025, 3, 1))}};
  EXPECT_EQ(Db().QueryValue("select top 1 idValue from t_values where ((ISNULL(dWhen,0) < 5) OR (dWhen >= :Date1)) "
                            "order by idValue desc", date1).AsInteger(), 3);
  EXPECT_EQ(Db().QueryValue("select count(*) from dbo.t_values where ISNULL(dWhen,0) < 5").AsInteger(), 1);
  const TDateTime now = Db().QueryValue("select getdate()").AsDateTime();
  EXPECT_NEAR(now, Now(), 1.0 / 24 / 60);
}

// A nested level rolls back alone; the outer level keeps its own work, and
// a guard left without Commit undoes everything it covered.
TEST_P(ConnectionTest, NestedTransactionsUndoOnlyTheirOwnLevel) {
  TDBConnection& c = Db();
  c.Execute("create table t_tx (v integer)");
  {
    TDBTransaction outer(c);
    c.Execute("insert into t_tx (v) values (1)");
    {
      TDBTransaction inner(c);
      c.Execute("insert into t_tx (v) values (2)");
    }
    EXPECT_EQ(c.TransactionDepth(), 1);
    outer.Commit();
  }
  {
    TDBTransaction abandoned(c);
    c.Execute("insert into t_tx (v) values (3)");
  }
  const TDBResult rows = c.Query("select v from t_tx order by v");
  ASSERT_EQ(rows.RowCount(), 1);
  EXPECT_EQ(rows[0]["v"].AsInteger(), 1);
  EXPECT_EQ(c.TransactionDepth(), 0);
}

INSTANTIATE_TEST_SUITE_P(Backends, ConnectionTest,
                         testing::AllTestBackends(), BackendParamName);

TEST(DBValueTest, ConvertsEveryKindToEveryAccessor) {
  const TDateTime may12 = EncodeDateTime(1990, 5, 12, 14, 30, 0);
  struct Case {
    TDBValue value;
    int64_t integer;
    double number;
    std::string text;
    TDateTime date;
    bool boolean;
  };
  const Case cases[] = {
      {TDBValue(), 0, 0.0, "", 0.0, false},
      {TDBValue(42), 42, 42.0, "42", 42.0, true},
      {TDBValue(int64_t{-7}), -7, -7.0, "-7", -7.0, true},
      {TDBValue(2.5), 3, 2.5, "2.5", 2.5, true},
      {TDBValue(-2.5), -3, -2.5, "-2.5", -2.5, true},
      {TDBValue(0.0), 0, 0.0, "0", 0.0, false},
      {TDBValue(true), 1, 1.0, "1", 1.0, true},
      {TDBValue("17"), 17, 17.0, "17", 17.0, true},
      {TDBValue(" 3.75 "), 4, 3.75, " 3.75 ", 3.75, true},
      {TDBValue("0"), 0, 0.0, "0", 0.0, false},
      {TDBValue::DateTime(may12), 33005, may12, "1990-05-12 14:30:00", may12, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(c.value.AsLargeInt(), c.integer);
    EXPECT_EQ(c.value.AsInteger(), static_cast<int>(c.integer));
    EXPECT_DOUBLE_EQ(c.value.AsFloat(), c.number);
    EXPECT_EQ(c.value.AsString(), c.text);
    EXPECT_NEAR(c.value.AsDateTime(), c.date, 1e-9);
    EXPECT_EQ(c.value.AsBoolean(), c.boolean);
  }
  // Dates read from ISO text, with or without a time; milliseconds are read
  // in the round trip below.
  EXPECT_NEAR(TDBValue("1990-05-12 14:30:00").AsDateTime(), may12, 1e-9);
  EXPECT_NEAR(TDBValue("1990-05-12T14:30:00").AsDateTime(), may12, 1e-9);
  EXPECT_DOUBLE_EQ(TDBValue("1990-05-12").AsDateTime(), EncodeDate(1990, 5, 12));
  EXPECT_TRUE(TDBValue("True").AsBoolean());
  EXPECT_FALSE(TDBValue("f").AsBoolean());
}

TEST(DBValueTest, TextThatDoesNotReadAsTheAskedTypeThrows) {
  EXPECT_THROW(TDBValue("abc").AsInteger(), EDatabaseError);
  EXPECT_THROW(TDBValue("abc").AsFloat(), EDatabaseError);
  EXPECT_THROW(TDBValue("31/02/2024").AsDateTime(), EDatabaseError);
  EXPECT_THROW(TDBValue("maybe").AsBoolean(), EDatabaseError);
  EXPECT_EQ(ErrorOf<EDatabaseError>([] { TDBValue("x1").AsInteger(); }), "'x1' is not a valid integer value");
  EXPECT_EQ(TDBValue("  ").AsDateTime(), 0.0);
}

TEST(DBValueTest, FormatsStoredDateTimesToTheMillisecond) {
  const std::pair<TDateTime, const char*> cases[] = {
      {0.0, "1899-12-30 00:00:00"},
      {5.0, "1900-01-04 00:00:00"},
      {0.25, "1899-12-30 06:00:00"},
      {EncodeDateTime(2025, 4, 15, 22, 0, 0), "2025-04-15 22:00:00"},
      // 9.3333 hours, a rounded shift time, keeps its fraction of a second.
      {EncodeDate(2025, 4, 17) + 9.3333 / 24, "2025-04-17 09:19:59.880"},
      // Just below midnight rounds to the next day, not to 24:00:00.
      {EncodeDate(2025, 4, 17) + 1.0 - 1e-10, "2025-04-18 00:00:00"},
      {-1.0, "1899-12-29 00:00:00"},
      {-1.25, "1899-12-29 06:00:00"},  // before the epoch the fraction is still the time of day
  };
  for (const auto& [value, text] : cases) {
    EXPECT_EQ(FormatDBDateTime(value), text);
    EXPECT_NEAR(TDBValue(FormatDBDateTime(value)).AsDateTime(), value, 1e-8) << text;
  }
}

TEST(DBValueTest, EqualityComparesKindAndValue) {
  EXPECT_EQ(TDBValue(1), TDBValue(int64_t{1}));
  EXPECT_FALSE(TDBValue(1) == TDBValue(1.0));
  EXPECT_FALSE(TDBValue::DateTime(1.0) == TDBValue(1.0));
  EXPECT_FALSE(TDBValue("").IsNull());
}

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
    const bool sqlite = c.backend == TDBBackend::SQLite;
    EXPECT_EQ(p.Backend, c.backend);
    EXPECT_EQ(sqlite ? p.Path : p.Host, c.pathOrHost);
    EXPECT_EQ(p.Port + "|" + p.Database, std::string(c.port) + "|" + c.dbname);
    EXPECT_EQ(p.DefaultDatabase(), sqlite ? c.pathOrHost : c.dbname);
  }
  std::remove(existing.c_str());
}

TEST(ConnectionParamsTest, ConnectStringsOfEachDriver) {
  struct Case {
    const char* server;
    const char* database;
    const char* user;
    const char* password;
    const char* driver_variable;  // QORA_ODBC_DRIVER, or unset
    const char* connect;
  };
  const Case cases[] = {
      // The caller's credentials replace those of the URI.
      {"postgresql://alice:old@h/db", "", "", "", nullptr, "host=h dbname=db user=alice password=old"},
      {"postgresql://alice:old@h/db", "", "bob", "s3cret", nullptr, "host=h dbname=db user=bob password=s3cret"},
      {"postgresql://post%40gres:p%20w@127.0.0.1:55432/pay%20db?schema=t1&sslmode=disable", "", "", "", nullptr,
       "host=127.0.0.1 port=55432 dbname='pay db' user=post@gres password='p w' sslmode=disable"},
      {"sqlite:/tmp/my file.db", "", "", "", nullptr, "db=\"/tmp/my file.db\""},
      // The SQL Server driver comes from the environment.
      {"PAYSRV01", "Payroll", "sa", "pw;1", nullptr,
       "DRIVER={FreeTDS};SERVER=PAYSRV01;DATABASE=Payroll;UID=sa;PWD={pw;1};"},
      {"PAYSRV01,1433", "Payroll", "", "", "ODBC Driver 18 for SQL Server",
       "DRIVER={ODBC Driver 18 for SQL Server};SERVER=PAYSRV01;PORT=1433;DATABASE=Payroll;Trusted_Connection=Yes;"},
      {"postgresql://postgres@127.0.0.1:55432/postgres?schema=s1&odbc=PostgreSQL%20Unicode", "", "", "", nullptr,
       "DRIVER={PostgreSQL Unicode};SERVER=127.0.0.1;PORT=55432;DATABASE=postgres;UID=postgres;PWD=;Protocol=7.4-1;"},
  };
  for (const Case& c : cases) {
    if (c.driver_variable) {
      ::setenv("QORA_ODBC_DRIVER", c.driver_variable, 1);
    } else {
      ::unsetenv("QORA_ODBC_DRIVER");
    }
    EXPECT_EQ(ConnectionParamsFor(c.server, c.database, c.user, c.password).ConnectString(), c.connect) << c.server;
  }
  ::unsetenv("QORA_ODBC_DRIVER");
  EXPECT_TRUE(ParseConnectionUri(cases[6].server).UsesOdbc());
  EXPECT_FALSE(ParseConnectionUri("postgresql://h/d").UsesOdbc());
  EXPECT_TRUE(ParseConnectionUri("sqlserver://h/d").UsesOdbc());
}

TEST(ConnectionParamsTest, ParsesTargetUris) {
  TDBConnectionParams p = ParseConnectionUri("postgresql://post%40gres:p%20w@127.0.0.1:55432/pay%20db?schema=t1");
  EXPECT_EQ(p.Backend, TDBBackend::PostgreSQL);
  EXPECT_EQ(p.Schema, "t1");
  EXPECT_EQ(p.ToUri(false), "postgresql://post%40gres@127.0.0.1:55432/pay%20db?schema=t1");
  p = ParseConnectionUri("sqlserver://sa:pw@PAYSRV01:1433/Payroll?driver=FreeTDS");
  EXPECT_EQ(p.Backend, TDBBackend::SqlServer);
  EXPECT_EQ(p.OdbcDriver, "FreeTDS");
  EXPECT_EQ(p.Port, "1433");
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
    EXPECT_EQ(ErrorOf<EDatabaseError>([&] { ParseConnectionUri(uri); }),
              std::string("Unsupported database URI \"") + uri + "\"");
  }
}

}  // namespace
}  // namespace qora
