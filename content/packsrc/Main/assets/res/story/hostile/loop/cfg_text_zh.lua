-- A plain text table beside a hostile subtitle table.
return { captain = "Captain" }
