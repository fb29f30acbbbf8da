-- The system database (DB/System.db): the list of account books.
--
-- Tokens expanded per engine before the script runs:
--   ${key}            surrogate integer key assigned by the database
--   name ${text:N}    case-insensitive text of at most N characters
--   ${text}           case-insensitive text without a size limit
--   ${datetime}       a date with time, ISO "YYYY-MM-DD HH:MM:SS"

-- The schema version of the system database, as in an account book.
CREATE TABLE Sys_Schema_Version (
  id ${key},
  version INTEGER NOT NULL,
  step ${text:100},
  applied ${datetime},
  program_version ${text:20}
);

CREATE TABLE AccountBook (
  ID ${key},
  AccountBookName ${text:50} NOT NULL,
  DatabaseName ${text:50},
  FilePath ${text:255},
  description ${text:255},
  version INTEGER,
  Builtdate ${datetime},
  Type INTEGER NOT NULL DEFAULT 0
);
CREATE UNIQUE INDEX ux_AccountBook_name ON AccountBook (AccountBookName);
