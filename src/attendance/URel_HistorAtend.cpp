/*
 * Collects a period and optional patient, professional and municipality filters, then turns them
 * into a patient list for a printed report. The constructor builds the filters; bt_okClick reads
 * them back, writes each SQL text together with its own list of bound values, and merges the rows
 * of one or two queries without repeating a patient. The sorted list and the chosen options are
 * then copied into a TfrmqrRel_HistorAtend, which must hold all of them before its rows are
 * requested and rendered.
 */
#include "URel_HistorAtend.h"

#include "Abort.h"
#include "ClassRegistry.h"
#include "Db.h"
#include "ReportPreview.h"
#include "UDMConexao.h"
#include "UDMGeral.h"
#include "UFuncaoGeral.h"
#include "ULayout.h"
#include "UPesquisa_Montagem.h"
#include "URelComum.h"
#include "UqrRel_HistorAtend.h"

#include <QCheckBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QSet>
#include <QVBoxLayout>

#include <algorithm>

REGISTRA_CLASSE(TfrmRel_HistorAtend);

namespace {

// F2 writes the session date; leaving adjusts the period.
class TDataEventos : public QObject {
public:
    // Being a child of the edit, the filter is deleted by Qt together with it, so nobody else has
    // to keep or free the pointer.
    TDataEventos(QLineEdit* edit, TfrmRel_HistorAtend* janela) : QObject(edit), m_janela(janela) {}
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // The cast is unchecked and holds because this filter is installed on the two QLineEdit
        // date fields alone.
        auto* edit = static_cast<QLineEdit*>(watched);
        if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_F2) {
            edit->setText(TFuncaoGeral::DataSessao().toString(QStringLiteral("dd/MM/yyyy")));
            // Consumes F2, so the edit itself does not see the key. Focus events go on to return
            // false, since QLineEdit must still do its own focus handling.
            return true;
        }
        // The last argument tells which end was left: 0 for the final date, 1 for the initial one.
        // Both edits are passed because either may need to change to keep the pair in step.
        if (event->type() == QEvent::FocusOut)
            TFuncaoGeral::AjustaPeriodo(m_janela->mk_data_inicial, m_janela->mk_data_final,
                                        edit == m_janela->mk_data_final ? 0 : 1);
        return false;
    }

private:
    TfrmRel_HistorAtend* m_janela;
};

} // namespace

TfrmRel_HistorAtend::TfrmRel_HistorAtend(QWidget* parent) : TfrmCustomBase(parent)
{
    setObjectName(QStringLiteral("frmRel_HistorAtend"));
    setWindowTitle(QStringLiteral("Histórico de Atendimentos e Medicamentos"));
    auto* selecao = new QGroupBox(QStringLiteral("  Seleção  "), this);
    auto* g = new QGridLayout(selecao);
    mk_data_inicial = componente<QLineEdit>(selecao, "mk_data_inicial");
    mk_data_final = componente<QLineEdit>(selecao, "mk_data_final");
    for (QLineEdit* e : {mk_data_inicial, mk_data_final}) {
        // With a mask, text() drops the blanks but keeps the separators, so an untouched field
        // reads "//" and not an empty string. Test these fields as dates, not with isEmpty().
        e->setInputMask(QStringLiteral("99/99/9999;_"));
        e->installEventFilter(new TDataEventos(e, this));
    }
    g->addWidget(rotulo(QStringLiteral("Data Inicial:"), mk_data_inicial, selecao), 0, 0);
    g->addWidget(mk_data_inicial, 0, 1);
    g->addWidget(rotulo(QStringLiteral("Data Final:"), mk_data_final, selecao), 0, 2);
    g->addWidget(mk_data_final, 0, 3);
    auto* filtros = new QGridLayout;
    RelCadastro::UsaPesquisaPacientes(paciente);
    RelCadastro::CriaFiltro(selecao, filtros, 0, paciente, "ck_paciente", QStringLiteral("Paciente:"), "edt_paciente",
                            "spbtnPesqPac");
    medico.titulo = QStringLiteral("Servidor");
    // The inner joins keep active staff holding at least one post whose CBO has medico = 1.
    // Somebody with three such posts would come out three times without the distinct. "order by 2"
    // sorts by name.
    medico.sql = QStringLiteral("select distinct f.cod as Cod, f.nome as Nome from funcionarios f "
                                "inner join funcesp fe on fe.codfunc = f.cod inner join cbo c on c.codigo = fe.cbo "
                                "where f.ativo = 'S' and c.medico = 1 order by 2");
    medico.tituloNome = QStringLiteral("Nome do Profissional");
    RelCadastro::CriaFiltro(selecao, filtros, 1, medico, "ck_medico", QStringLiteral("Médico:"), "edt_medico", "spbtnPesqFunc");
    // The lambda captures this and reads municipio.edit and municipio.check when it runs, so it
    // can be assigned before CriaFiltro is called for this filter.
    municipio.pesquisa = [this] {
        TPesq_Monta::Pesquisa(QStringLiteral("frmMunicipio"), QStringLiteral("spbtnPesqMunic"), false, municipio.edit,
                              municipio.check);
    };
    RelCadastro::CriaFiltro(selecao, filtros, 2, municipio, "ck_Munic", QStringLiteral("Município:"), "edt_Municipio",
                            "spbtnPesqMunic");
    g->addLayout(filtros, 1, 0, 1, 4);
    auto* opcoes = new QGroupBox(QStringLiteral(" Opções "), this);
    auto* go = new QHBoxLayout(opcoes);
    chkMedicamento = botao<QCheckBox>(opcoes, "chkMedicamento", QStringLiteral("Lista Medicamentos"));
    chkExerce = botao<QCheckBox>(opcoes, "chkExerce", QStringLiteral("Exerce Medicina"));
    go->addWidget(chkMedicamento);
    go->addWidget(chkExerce);
    bt_ok = botao<QPushButton>(this, "bt_ok", QStringLiteral("&Imprimir"));
    bt_fechar = botao<QPushButton>(this, "bt_fechar", QStringLiteral("&Fechar"));
    auto* principal = new QVBoxLayout(this);
    principal->addWidget(selecao);
    principal->addWidget(opcoes);
    principal->addLayout(linhaDeBotoes({bt_ok, bt_fechar}));
    connect(bt_ok, &QPushButton::clicked, this, &TfrmRel_HistorAtend::bt_okClick);
    connect(bt_fechar, &QPushButton::clicked, this, [this] { fechaJanela(); });
}

void TfrmRel_HistorAtend::FormShow(QObject* Sender)
{
    TfrmCustomBase::FormShow(Sender);
    TFuncaoGeral::PeriodoMesAtual(mk_data_inicial, mk_data_final, 10);
}

void TfrmRel_HistorAtend::bt_okClick()
{
    // A ticked filter whose text is blank, or only spaces, stops the print before any SQL is
    // built. Text left beside an unticked box is not examined.
    if (medico.check->isChecked() && medico.edit->text().trimmed().isEmpty()) {
        TFuncaoGeral::Mensagem(QStringLiteral("Campo Médico está vazio!"), medico.edit);
        return;
    }
    if (paciente.check->isChecked() && paciente.edit->text().trimmed().isEmpty()) {
        TFuncaoGeral::Mensagem(QStringLiteral("Campo Paciente está vazio!"), paciente.edit);
        return;
    }
    try {
        // These two dates serve the report's own DataInicial and DataFinal. The queries take the
        // text of the edits through RelComum::Periodo instead.
        const QDate inicio = RelComum::Data(mk_data_inicial), fim = RelComum::Data(mk_data_final);
        // Patients of the attendances; with "Lista Medicamentos" also of the dispensings.
        QVariantList params;
        // Distinct folds a patient's many attendances into one row, and the left join keeps
        // patients without a neighbourhood. The column order is a contract with junta, which reads
        // by position, so the second query below must select the same six columns in the same
        // order.
        QString sql = QStringLiteral("select distinct P.CODI_PACIENTES, P.SEXO_PACIENTES, P.NOME_PACIENTES, P.NASC_PACIENTES, "
                                     "P.NSUS, B.NOME_BAIRROS from ATENDNOVO A "
                                     "inner join PACIENTES P on P.CODI_PACIENTES = A.PAC "
                                     "left join BAIRROS B on B.CODI_BAIRROS = P.CODI_BAIRROS where ")
            + RelComum::Periodo(QStringLiteral("A.DATA"), mk_data_inicial->text(), mk_data_final->text(), params);
        // The patient and municipality lists, for either selection, one after
        // the other: the values are bound in the order of the text (the
        // operands of a "+" may run in any order).
        auto pacientes = [this](QVariantList& valores) {
            QString f = RelComum::Lista(paciente.check, QStringLiteral("P.CODI_PACIENTES"), paciente.edit, valores);
            f += RelComum::Lista(municipio.check, QStringLiteral("P.CODI_CIDADES"), municipio.edit, valores, true);
            return f;
        };
        sql += pacientes(params);
        // The professional filter stays outside the shared lambda because its column differs:
        // A.MED here, D.MEDICO for the dispensings.
        sql += RelComum::Lista(medico.check, QStringLiteral("A.MED"), medico.edit, params);
        // The post must belong to the unit of the attendance itself, not to just any unit where
        // the professional works. Being an exists, it adds no rows when several posts match.
        if (chkExerce->isChecked())
            sql += QStringLiteral(" and exists (select 1 from FUNCESP FE inner join CBO C on C.CODIGO = FE.CBO "
                                  "where FE.CODFUNC = A.MED and FE.UNID = A.UNID and C.MEDICO = 1)");
        TfrmqrRel_HistorAtend rel(this);
        // Shared by both runs of junta, since distinct works only inside one query. A patient with
        // code 12 found among the attendances is skipped when the dispensings return 12 again.
        QSet<qint64> vistos;
        auto junta = [&](const QString& consulta, const QVariantList& valores) {
            for (const QVariantList& r : dmConexao->SQLConexao.select(consulta, valores)) {
                if (vistos.contains(r[0].toLongLong())) continue;
                vistos.insert(r[0].toLongLong());
                // Reorders the columns to code, name, birth date, neighbourhood, NSUS, sex. The
                // sort further down relies on the name being at index 1.
                rel.cdsPaciente << QVariantList{r[0], r[2], r[3], r[5], r[4], r[1]};
            }
        };
        junta(sql, params);
        if (chkMedicamento->isChecked()) {
            QVariantList p2;
            QString sql2 = QStringLiteral("select distinct P.CODI_PACIENTES, P.SEXO_PACIENTES, P.NOME_PACIENTES, P.NASC_PACIENTES, "
                                          "P.NSUS, B.NOME_BAIRROS from DISTRIB D "
                                          "inner join PACIENTES P on P.CODI_PACIENTES = D.CODPA "
                                          "left join BAIRROS B on B.CODI_BAIRROS = P.CODI_BAIRROS where ")
                + RelComum::Periodo(QStringLiteral("D.DATA"), mk_data_inicial->text(), mk_data_final->text(), p2);
            sql2 += pacientes(p2);
            sql2 += RelComum::Lista(medico.check, QStringLiteral("D.MEDICO"), medico.edit, p2);
            junta(sql2, p2);
        }
        // The second query's patients are appended after the first's, so an order by in the SQL
        // would not be enough. QString's < compares Unicode values, not locale rules: "ZILDA"
        // comes before "ÁLVARO". Equal names keep their order of arrival.
        std::stable_sort(rel.cdsPaciente.begin(), rel.cdsPaciente.end(), [](const QVariantList& a, const QVariantList& b) {
            return a[1].toString() < b[1].toString();
        });
        rel.ListaMedicamentos = chkMedicamento->isChecked();
        rel.FiltraMedico = medico.check->isChecked();
        rel.ExerceMedicina = chkExerce->isChecked();
        // An incomplete or impossible date falls back to the session date, so the report never
        // receives an invalid QDate from here.
        rel.DataInicial = inicio.isValid() ? inicio : TFuncaoGeral::DataSessao();
        rel.DataFinal = fim.isValid() ? fim : TFuncaoGeral::DataSessao();
        rel.ListaMedicos = medico.edit->text();
        // Tested after both queries, so a period with dispensings but no attendances still prints
        // when the medicines are asked for.
        if (rel.cdsPaciente.isEmpty()) {
            TFuncaoGeral::Mensagem(QStringLiteral("Sem dados para emitir!"));
            return;
        }
        // Runs after the options are set and before the rows are taken. linhas owns the source and
        // has to stay alive while Render reads it by reference.
        rel.QuickRepBeforePrint();
        auto linhas = rel.Pacientes();
        TReportOutput::Preview(rel.qrpPrincipal.Render(*linhas), this);
    } catch (const EAbort&) {
    } catch (const std::exception&) {
        // EAbort ends silently in the handler above; other standard exceptions show this fixed
        // text, without the error's own message.
        TFuncaoGeral::Mensagem(QStringLiteral("Ocorreu um erro, contatar o Suporte Técnico"));
    }
}
