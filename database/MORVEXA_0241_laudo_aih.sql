-- Hospital admission requests: the request window loads the requests of the
-- last days (DATA) and the authorizing professionals' register looks up the
-- requests that name a professional (PROFAUT).

CREATE INDEX IDX_LAUDOINTHOSP_DATA ON LAUDOINTHOSP (DATA)^
CREATE INDEX IDX_LAUDOINTHOSP_PROFAUT ON LAUDOINTHOSP (PROFAUT)^
