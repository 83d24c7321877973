/*
 * Prints a stock ledger of the controlled medicines, with a running balance after each movement.
 * Imprime takes the medicines from SQLMedicamentos and, one at a time, has Movimentos collect
 * their entries and exits, sorts these by date and works out the balance. The lines gather in the
 * report object, and Fonte puts them in the order the user chose and turns them into the rows that
 * are rendered. Balances must therefore be complete before Fonte runs, as it moves lines without
 * recalculating them. The previous balance arrives through fields of dmConexao, shared state that
 * is overwritten for each medicine.
 */
#include "USel_MedControlado.h"

#include "ClassRegistry.h"
#include "Db.h"
#include "ReportPreview.h"
#include "ReportSource.h"
#include "UDMConexao.h"
#include "UFuncaoConfig.h"
#include "UFuncaoGeral.h"
#include "UFuncaoLocal.h"
#include "ULayout.h"
#include "UPesquisaPacientes.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

#include <algorithm>
#include <tuple>

REGISTRA_CLASSE(TfrmSel_MedControlado);

namespace {
QString S(const char* t) { return QString::fromUtf8(t); }
}

// ---------------------------------------------------------------- layout

TfrmRel_MedControlado::TfrmRel_MedControlado() : TRelEstoque(TPageOrientation::Landscape)
{
    TReport& r = QuickRep1;
    r.Caption = S("Medicamentos Controlados");
    struct C {
        const char* titulo;
        const char* campo;
        qreal x, w;
        bool direita;
    };
    // The field names are those listed in Fonte, not columns of a query. direita marks the
    // quantities, whose caption and value are both aligned to the right.
    const C cols[] = {{"Data", "DATA", 0, 22, false},          {"Medicamento", "NOMEMEDIC", 24, 70, false},
                      {"Operação - Histórico", "HISTORICO", 96, 120, false}, {"Entradas", "QTDENTR", 218, 18, true},
                      {"Saídas", "QTDSAID", 238, 18, true},    {"Estoque", "SALDO", 258, 19, true}};
    TReportBand& ch = r.ColumnHeader(6);
    ch.Font.Bold = true;
    TReportBand& d = r.Detail(5);
    for (const C& c : cols) {
        TReportItem& t = ch.AddLabel(c.x, 0.5, c.w, 5, S(c.titulo));
        TReportItem& f = d.AddField(c.x, 0, c.w, 5, QLatin1String(c.campo));
        if (c.direita) {
            t.right();
            f.right();
        }
        if (QLatin1String(c.campo) == QLatin1String("DATA")) f.format(TReportFormat::Date());
    }
    ch.AddHLine(5.8);
}

// Gives the rows in the chosen order: 0 by date, 1 by medicine, 2 by history text. SALDO was
// worked out per medicine in date order and travels with its line, so under 0 and 2 neighbouring
// balances may belong to different medicines.
TListReportSource TfrmRel_MedControlado::Fonte(int ordem) const
{
    // Sorts a copy, so Linhas keeps the order in which the balances were calculated.
    QVector<TLinhaControlado> l = Linhas;
    // The branches must return one tuple type, hence the empty QString in the place that an order
    // does not use. TIPO comes before SEQ, so on the same day entries ("E") stand before exits
    // ("S"), as in the sort of Imprime.
    auto chave = [ordem](const TLinhaControlado& a) {
        switch (ordem) {
        case 0: return std::make_tuple(a.DATA.toJulianDay(), a.NOMEMEDIC, QString(), a.TIPO, a.SEQ);
        case 2: return std::make_tuple(a.DATA.toJulianDay(), QString(), a.HISTORICO, a.TIPO, a.SEQ);
        default: return std::make_tuple(a.DATA.toJulianDay(), a.NOMEMEDIC, QString(), a.TIPO, a.SEQ);
        }
    };
    // For orders 1 and 2 the name or the history text decides first, and the key, which starts
    // with the date, settles lines that are equal in it. Order 0 goes straight to the key.
    std::stable_sort(l.begin(), l.end(), [&](const TLinhaControlado& a, const TLinhaControlado& b) {
        if (ordem == 1 && a.NOMEMEDIC != b.NOMEMEDIC) return a.NOMEMEDIC < b.NOMEMEDIC;
        if (ordem == 2 && a.HISTORICO != b.HISTORICO) return a.HISTORICO < b.HISTORICO;
        return chave(a) < chave(b);
    });
    // Values are matched to names by position: these twelve must keep the order of the twelve
    // names below. CODPAC and CODFUNC are filled with a constant 1.
    QVector<QVariantList> rows;
    for (const TLinhaControlado& x : l)
        rows << QVariantList{x.CODMEDIC, x.NOMEMEDIC, x.HISTORICO, x.QTDENTR, x.QTDSAID, x.QTDPERD, x.SALDO, 1, 1,
                             x.DATA, x.TIPO, x.SEQ};
    return TListReportSource({S("CODMEDIC"), S("NOMEMEDIC"), S("HISTORICO"), S("QTDENTR"), S("QTDSAID"), S("QTDPERD"),
                              S("SALDO"), S("CODPAC"), S("CODFUNC"), S("DATA"), S("TIPO"), S("SEQ")},
                             rows);
}

// ---------------------------------------------------------------- window

TfrmSel_MedControlado::TfrmSel_MedControlado(QWidget* parent) : TfrmSelRelEstoque(parent)
{
    setObjectName(QStringLiteral("frmSel_MedControlado"));
    setWindowTitle(S("Medicamentos Controlados"));
    CriaPeriodo(S("Data Inicio.:"), S("Data Final.:"));
    edtDtInic = mk_data_inicial;
    edtDtTerm = mk_data_final;
    paciente = CriaFiltro("ck_paciente", "edt_paciente", "spbtn_paciente", S("Paciente:"), [this] {
        if (!paciente.ck->isChecked()) return;
        QString codigo;
        PesquisaPacientes()->Pesquisa(codigo);
        if (!codigo.isEmpty()) TFuncaoConfig::AcrescentaRetornoPesquisa(paciente.edt, codigo);
    });
    // The list starts from the same SQLMedicamentos as the printing, so what can be picked here is
    // also what Imprime will find.
    medicamento = CriaFiltro("ck_Medic", "edt_Medicam", "spbtn_Medic", S("Medicam:"), [this] {
        PesquisaLista(medicamento, SQLMedicamentos() + S(" order by Nomeabr"), S("Medicamentos Controlados"), S("NomeAbr"),
                      {{S("Cod"), S("Código"), S("C"), 60}, {S("NomeAbr"), S("Nome do Medicamento"), S("E"), 280}});
    });
    ck_paciente = paciente.ck;
    edt_paciente = paciente.edt;
    ck_Medic = medicamento.ck;
    edt_Medicam = medicamento.edt;

    ChkBoxIdade = botao<QCheckBox>(this, "ChkBoxIdade", S("Idade: "));
    EdtIdadInic = componente<QLineEdit>(this, "EdtIdadInic");
    EdtIdadInic->setAccessibleName(QStringLiteral("Idade inicial"));
    EdtIdadFim = componente<QLineEdit>(this, "EdtIdadFim");
    EdtIdadFim->setAccessibleName(QStringLiteral("Idade final"));
    // Two digits for the lower age and three for the upper, so the range can reach past 99.
    EdtIdadInic->setMaxLength(2);
    EdtIdadFim->setMaxLength(3);
    auto* idades = new QHBoxLayout;
    idades->addWidget(EdtIdadInic);
    idades->addWidget(new QLabel(S("a"), this));
    idades->addWidget(EdtIdadFim);
    // m_linha is the next free row of the filter grid; it is advanced afterwards so that a later
    // filter does not land on this one.
    Filtros->addWidget(ChkBoxIdade, m_linha, 0);
    Filtros->addLayout(idades, m_linha, 1);
    ++m_linha;
    for (QLineEdit* e : {EdtIdadInic, EdtIdadFim}) {
        // Digits or nothing: an empty field remains acceptable, and FiltroPacientes can convert
        // the text without a check of its own.
        e->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), e));
        e->setEnabled(false);
        connect(ChkBoxIdade, &QCheckBox::toggled, e, [this, e] { TFuncaoGeral::HabilitaEdit(ChkBoxIdade, e); });
    }

    // The ids are read in FiltroPacientes, where 1 and 2 add a condition and 0 adds none.
    rgSexo = CriaRadio("rgSexo", S(" Sexo "), {S("Ambos"), S("Masculino"), S("Feminino")}, 0);
    // The id goes to Fonte unchanged, so these captions must stay in the order of its cases.
    rgOrdem = CriaRadio("rgOrdem", S(" Ordenar por "), {S("Data Lancto"), S("Medicamento"), S("Histórico")}, 1);
    prgbarEstoque = componente<QProgressBar>(this, "prgbarEstoque");
    Opcoes->addWidget(prgbarEstoque);
    prgbarEstoque->hide();

    bt_ok = btnImprimir;
    bt_ok->setObjectName(QStringLiteral("bt_ok"));
    bt_ok->setText(S("&Imprimir"));
    bt_fechar = btnFechar;
    bt_fechar->setObjectName(QStringLiteral("bt_fechar"));
    bt_fechar->setText(S("&Fechar"));
}

// A medicine counts as controlled by the name of its type, compared in lower case so that
// "Controlados" matches too. The condition on the ticked medicines is added at the end.
QString TfrmSel_MedControlado::SQLMedicamentos() const
{
    return S("select m.cod, m.nomeabr from medic m inner join tab_nome tn on tn.seq = m.cod_tipo_medicamento")
        + S(" where lower(tn.nome) = ") + TFuncaoGeral::TextoSQL(S("controlados")) + FiltroMarcado(medicamento, S("m.cod"));
}

// Returns conditions to append to a query that has the aliases pa and d2, and adds their values to
// parametros. Text and values must go together into the same statement, in this order.
QString TfrmSel_MedControlado::FiltroPacientes(QVariantList& parametros) const
{
    QString s = FiltroMarcado(paciente, S("pa.codi_pacientes")) + FiltroMarcado(medicamento, S("d2.codmed"));
    // The age range counts when the box is ticked and both ends are filled; with one end empty it
    // is left out.
    if (ChkBoxIdade->isChecked() && !EdtIdadInic->text().isEmpty() && !EdtIdadFim->text().isEmpty()) {
        // Completed years at the final date.
        const QDate fim = TextoData(mk_data_final).isEmpty() ? TFuncaoGeral::DataSessao() : TFuncaoGeral::TextoParaData(TextoData(mk_data_final));
        // The difference of the years is reduced by 1 if the birthday has not yet come, with month
        // * 100 + day as the comparison. Born on 20/08/1990 and seen on 10/05/2024: 2024 - 1990 =
        // 34, and 510 < 820, so the age is 33.
        s += S(" and ((extract(year from cast(? as date)) - extract(year from pa.nasc_pacientes))"
               " - iif(extract(month from cast(? as date)) * 100 + extract(day from cast(? as date))"
               " < extract(month from pa.nasc_pacientes) * 100 + extract(day from pa.nasc_pacientes), 1, 0))"
               " between ? and ?");
        // The final date goes in three times, once for each cast, followed by the two ages.
        parametros << fim << fim << fim << EdtIdadInic->text().toInt() << EdtIdadFim->text().toInt();
    }
    if (rgSexo->checkedId() == 1) s += S(" and sexo_pacientes = 'M'");
    else if (rgSexo->checkedId() == 2) s += S(" and sexo_pacientes = 'F'");
    return s;
}

// Appends the movements of one medicine to linhas, unsorted and without balance, plus a line for
// the previous balance. Without movement in the period nothing is added, and Imprime passes over
// the medicine.
void TfrmSel_MedControlado::Movimentos(DbTransaction& tr, int cod, const QString& nome,
                                       QVector<TLinhaControlado>& linhas) const
{
    struct Lista {
        const char* tipo;
        QString sql;
        QString historico;   // fixed text, or empty: the name column
        QVariantList extra;
    };
    QVariantList pp;
    const QString fp = FiltroPacientes(pp);
    // The loop below reads the columns by position, so each SELECT must return quantity, date,
    // code and name in that order, and have the medicine as its first placeholder. The patient
    // conditions go into the dispensing query alone; its pp follows the code because fp stands at
    // the end of the text.
    const QVector<Lista> listas = {
        {"E", S("select b.quant, a.data, a.cod, '' from impl2 b inner join impl a on a.cod = b.codimpl where a.tipop = 'Medicamento' and b.codpeca = ? and ")
                  + PeriodoSQL(S("a.data")),
         S("ENTRADA - IMPL. SALDO => Implantação de Saldo"), {}},
        {"E", S("select b.quant, a.data, a.codi_entrada, f.nome_fornecedores from entradas2 b inner join entradas a on a.codi_entrada = b.codentr"
                " left join fornecedores f on f.codi_fornecedores = a.codi_forn where a.tipomat = 'Medicamento' and b.codpeca = ? and ")
                  + PeriodoSQL(S("a.data")),
         S("ENTRADA - REC. MEDIC. => "), {}},
        {"E", S("select b.quant, a.data, a.cod, '' from mvestoque2 b inner join mvestoque a on a.cod = b.codmv where a.tipoest = 1 and a.tipoop = 1 and b.codpeca = ? and ")
                  + PeriodoSQL(S("a.data")),
         S("ENTRADA - AJUSTE SALDO => Ajuste de Saldo"), {}},
        {"S", S("select d2.qtd, d.data, d.cod, pa.nome_pacientes from distrib2 d2 inner join distrib d on d.cod = d2.coddistr"
                " inner join pacientes pa on pa.codi_pacientes = d.codpa where d2.codmed = ? and ")
                  + PeriodoSQL(S("d.data")) + fp,
         S("SAÍDA - DISPENSAÇÃO P/ PACIENTE => "), pp},
        {"S", S("select b.quant, a.data, a.cod, o.nome from saidas2 b inner join saidas a on a.cod = b.codsai"
                " inner join orgaoreq o on o.cod = a.orgao where a.tipomat = 'Medicamento' and b.codpeca = ? and ")
                  + PeriodoSQL(S("a.data")),
         S("SAÍDA - P/ OUTRO ÓRGAO => "), {}},
        {"S", S("select b.quant, a.data, a.cod, '' from mvestoque2 b inner join mvestoque a on a.cod = b.codmv where a.tipoest = 1 and a.tipoop = 0 and b.codpeca = ? and ")
                  + PeriodoSQL(S("a.data")),
         S("SAÍDA - AJUSTE SALDO => Ajuste de Saldo"), {}},
    };
    bool algum = false;
    for (const Lista& l : listas) {
        QVariantList p{cod};
        p << l.extra;
        for (const QVariantList& r : tr.select(l.sql, p)) {
            TLinhaControlado x;
            x.CODMEDIC = cod;
            x.NOMEMEDIC = nome.left(40);
            x.TIPO = S(l.tipo);
            // The ending "=> ", blank included, is what asks for the name in the fourth column.
            // "SAÍDA - P/ OUTRO ÓRGAO => " gets the name of the body, while "ENTRADA - AJUSTE
            // SALDO => Ajuste de Saldo" is printed as it stands.
            x.HISTORICO = (l.historico.endsWith(S("=> ")) ? l.historico + r.value(3).toString() : l.historico).left(80);
            (x.TIPO == S("E") ? x.QTDENTR : x.QTDSAID) = r.value(0).toLongLong();
            x.DATA = r.value(1).toDate();
            x.SEQ = r.value(2).toLongLong();
            linhas << x;
            algum = true;
        }
    }
    if (!algum) return;
    const QDate ini = TFuncaoGeral::TextoParaData(TextoData(mk_data_inicial));
    // The line of the previous balance takes its date from the initial date, so it cannot be built
    // without one.
    if (!ini.isValid()) throw DbError(S("Data inicial inválida."));
    TLinhaControlado a;
    a.CODMEDIC = cod;
    a.NOMEMEDIC = nome.left(40);
    a.TIPO = S("E");
    a.HISTORICO = S("ENTRADA - SALDO ANT. => Saldo Anterior");
    // Dated the day before the period so that it sorts ahead of the movements: a period from
    // 01/03/2024 puts it on 29/02/2024. No quantity is set here; Imprime gives it its SALDO.
    a.DATA = ini.addDays(-1);
    linhas << a;
}

void TfrmSel_MedControlado::Imprime()
{
    // Dropped first, so that a run that ends early does not leave the document of the previous one
    // behind.
    UltimoDocumento.reset();
    DbConnection* conexao = Conexao();
    if (!conexao) throw DbError(QStringLiteral("Conexão com o banco de dados não está aberta."));
    const QString sql = SQLMedicamentos();
    const QVector<QVariantList> meds = conexao->select(sql);
    if (meds.isEmpty()) {
        TFuncaoGeral::Mensagem(SemDados);
        return;
    }
    RegistraComandoRelatorio(sql, windowTitle());
    // The destructor hides the bar however the function is left from here on, be it normally, by
    // the early return in the lambda or by an exception.
    struct Esconde {
        QProgressBar* b;
        ~Esconde() { b->hide(); }
    } esconde{prgbarEstoque};
    ExecutaComTrataErro([&] {
        prgbarEstoque->setMaximum(int(meds.size()));
        prgbarEstoque->setValue(0);
        prgbarEstoque->show();
        TfrmRel_MedControlado rel;
        rel.qrlTitulo->Text = TFuncaoGeral::TituloPeriodo(rel.QuickRep1.Caption, mk_data_inicial, mk_data_final);
        // The movement queries of the whole loop read one snapshot, so a movement saved meanwhile
        // does not appear for one medicine and miss another.
        auto tr = conexao->startTransaction(DbTxOptions::snapshotReading());
        const QString ini = TextoData(mk_data_inicial);
        for (int i = 0; i < meds.size(); ++i) {
            prgbarEstoque->setValue(i + 1);
            // Lets the bar repaint during the loop; user input is held back, so a second click
            // cannot start another print in the middle of this one.
            QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
            const int cod = meds[i].value(0).toInt();
            QVector<TLinhaControlado> linhas;
            Movimentos(*tr, cod, meds[i].value(1).toString(), linhas);
            if (linhas.isEmpty()) continue;
            // Previous balance over all warehouses, adjustments included.
            TFuncaoLocal::SomaEntradasMedicamento(QString::number(cod), QString(), ini, ini, true);
            TFuncaoLocal::SomaSaidasMedicamento(QString::number(cod), QString(), ini, ini, true);
            // The two calls above leave their results in dmConexao, so they are read here before
            // the next medicine replaces them.
            qint64 saldo = qint64(dmConexao->QtdEntradaAnterior - dmConexao->QtdSaidaAnterior);
            // Must come before the balance loop, which depends on date order. Entries go ahead of
            // exits on the same day: from 0, an entry of 50 and an exit of 30 show 50 and 20, not
            // -30 and 20.
            std::stable_sort(linhas.begin(), linhas.end(), [](const TLinhaControlado& a, const TLinhaControlado& b) {
                return std::make_tuple(a.DATA, a.TIPO, a.SEQ) < std::make_tuple(b.DATA, b.TIPO, b.SEQ);
            });
            // With a previous balance of 100, the opening line shows 100, an entry of 50 then
            // shows 150 and an exit of 30 shows 120.
            for (TLinhaControlado& x : linhas) {
                saldo += x.QTDENTR - x.QTDSAID - x.QTDPERD;
                x.SALDO = saldo;
            }
            rel.Linhas << linhas;
        }
        // Closes the transaction before the preview, which would otherwise hold it open for as
        // long as the user reads.
        tr->commit();
        // Different from the check on meds: here controlled medicines exist, but none of them
        // moved in the period.
        if (rel.Linhas.isEmpty()) {
            TFuncaoGeral::Mensagem(SemDados);
            return;
        }
        TListReportSource fonte = rel.Fonte(rgOrdem->checkedId());
        auto documento = rel.QuickRep1.Render(fonte);
        // Kept in the member before the modal preview opens, so the document is still at hand
        // after that window closes.
        UltimoDocumento = documento;
        TReportOutput::PreviewModal(documento, QApplication::activeWindow());
    });
}
