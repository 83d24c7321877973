// The datasets of one consultation screen, as the tests of the save build
// them without the window.
#pragma once

#include "DataSet.h"
#include "Db.h"
#include "UGravacaoConsulta.h"

#include <memory>

namespace consulta_teste {

// A fixed clock handed to the save through gravacao, so the times it stores can be compared
// exactly. Being inline, it is one object shared by the sources that include this header.
inline const QDateTime agora(QDate(2026, 12, 18), QTime(10, 15, 30));

// The datasets of one consultation screen on a connection.
struct Tela {
    // Tela owns the datasets. gravacao gives out plain pointers to them, so Tela must outlive the
    // TGravacaoConsulta it returns.
    std::unique_ptr<TClientDataSet> consulta, proced, receita, medicam, exames;
    // Opens the five datasets for consultation cod. They keep the address of c, so the connection
    // must stay alive while they are in use.
    void abre(DbConnection& c, qint64 cod)
    {
        // Builds a dataset without a parent, leaving the unique_ptr as its single owner, and binds
        // the one parameter that each query here takes.
        auto cria = [&](const char* nome, const QString& sql, const QVariant& p) {
            auto ds = std::make_unique<TClientDataSet>(nullptr, QLatin1String(nome));
            ds->SetConnection(&c);
            ds->CommandText = sql;
            ds->SetParams({p});
            return ds;
        };
        consulta = cria("cdsConsulta", QStringLiteral("select * from consultanovo where cod = ?"), cod);
        consulta->SetKeyFields({QStringLiteral("COD")});
        consulta->Open();
        // Bound to -1 and not to an FAA, so that it starts without stored rows. The rows appended
        // later carry their own CODAT.
        proced = cria("cdsProced", QStringLiteral("select * from atprocednovo where codat = ?"), -1);
        // CODIGO comes from the generator, which is why nova never sets it.
        proced->SetKeyGenerator(QStringLiteral("CODIGO"), QStringLiteral("GEN_ATPROCEDNOVO"));
        proced->Open();
        receita = cria("cdsReceita", QStringLiteral("select * from receitamed where consulta_cod = ?"), cod);
        receita->Open();
        medicam = cria("cdsMedicam",
                       QStringLiteral("select m.* from atmedicnovo m join receitamed r on r.cod = m.receitamed_cod "
                                      "where r.consulta_cod = ?"),
                       cod);
        // The rows come from a join, so the table to write and the pair of columns that identifies
        // a row are named explicitly.
        medicam->UpdateTableName = QStringLiteral("ATMEDICNOVO");
        medicam->SetKeyFields({QStringLiteral("RECEITAMED_COD"), QStringLiteral("MEDIC_COD")});
        medicam->Open();
        exames = cria("cdsListaExames", QStringLiteral("select * from requisicao_exame where cod_consulta = ?"), cod);
        exames->Open();
    }
    // A new consultation for FAA faa under code cod, with a procedure, a
    // prescription with one medicine and an exam request.
    void nova(qint64 cod, qint64 faa, qint64 receitaCod)
    {
        // The consultation stays in insert state, unposted, while the detail rows below are each
        // posted.
        consulta->Insert();
        consulta->SetValue(QStringLiteral("COD"), cod);
        consulta->SetValue(QStringLiteral("CODREP"), faa);
        consulta->SetValue(QStringLiteral("CID"), QStringLiteral("J00"));
        proced->Append();
        proced->SetValue(QStringLiteral("CODAT"), faa);
        proced->SetValue(QStringLiteral("FUNC"), 50);
        proced->SetValue(QStringLiteral("CODCBO"), QStringLiteral("225125"));
        proced->SetValue(QStringLiteral("CODPROCED"), QStringLiteral("0301010064"));
        proced->Post();
        receita->Append();
        receita->SetValue(QStringLiteral("COD"), receitaCod);
        // The links differ by table: prescription and exam request point to the consultation, the
        // medicine to the prescription and also to the FAA, and the procedure to the FAA alone.
        receita->SetValue(QStringLiteral("CONSULTA_COD"), cod);
        receita->SetValue(QStringLiteral("TPRECEITA_COD"), 1);
        receita->Post();
        medicam->Append();
        medicam->SetValue(QStringLiteral("RECEITAMED_COD"), receitaCod);
        medicam->SetValue(QStringLiteral("MEDIC_COD"), 7);
        medicam->SetValue(QStringLiteral("QT"), 10);
        medicam->SetValue(QStringLiteral("CODAT"), faa);
        medicam->Post();
        exames->Append();
        exames->SetValue(QStringLiteral("COD_CONSULTA"), cod);
        exames->SetValue(QStringLiteral("COD_MEDICO"), 50);
        exames->SetValue(QStringLiteral("COD_PACIENTE"), 1);
        exames->SetValue(QStringLiteral("COD_EXAME"), 3);
        exames->Post();
    }
    // Bundles the open datasets for a save by professional 50, the same one nova puts on the
    // procedure and the exam. The tentativa counter stays the caller's and must outlive the
    // result.
    TGravacaoConsulta gravacao(int* tentativa)
    {
        TGravacaoConsulta g;
        g.Consulta = consulta.get();
        g.Procedimentos = proced.get();
        g.Receitas = receita.get();
        g.Medicamentos = medicam.get();
        g.Exames = exames.get();
        g.Profissional = 50;
        g.Cbo = QStringLiteral("225125");
        g.Agora = agora;
        g.Tentativa = tentativa;
        return g;
    }
};

// Stores an open FAA of patient 1 in unit 1 with doctor 50, dated the same day as agora.
inline void faa(DbConnection& db, qint64 cod)
{
    db.execute(QStringLiteral("INSERT INTO ATENDNOVO (COD, PAC, DATA, UNID, MED, MOT, FINALIZADO) "
                              "VALUES (?, 1, '2026-12-18', 1, 50, 'DOR', 'N')"),
               {cod});
}

} // namespace consulta_teste
