/*
 * Lets the user choose a period and optionally some vaccines, then counts the doses given and
 * previews them as a report. bt_okClick checks the period and builds one of two list queries, and
 * both end in imprime, which runs one count per listed entry and fills the report's dataset. In
 * the bulletin model CondicaoFaixa turns the entry's age in months into a birth-date condition and
 * RotuloFaixa names the same band, so the two must cover the same ages. The date edits are checked
 * as the focus leaves them, and an EAbort raised while printing ends quietly at the button.
 */
#include "U_relatorio_movimentacao.h"

#include "Abort.h"
#include "ClassRegistry.h"
#include "DataSet.h"
#include "Db.h"
#include "UDMConexao.h"
#include "UEventos.h"
#include "UFuncaoConfig.h"
#include "UFuncaoGeral.h"
#include "ULayout.h"
#include "UListaCodigos.h"
#include "UPesq_Generica.h"
#include "UTipoDose.h"
#include "U_rel_movimentacao.h"

#include <QCheckBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

#include <memory>

REGISTRA_CLASSE(Tfrm_relatorio_movimentacao);

namespace {

// The date of a masked edit; an invalid or empty date gives a null QDate.
QDate dataDoTexto(const QString& texto)
{
    // DataValida comes first so that TextoParaData only sees text that passed it.
    return TFuncaoGeral::DataValida(texto) ? TFuncaoGeral::TextoParaData(texto) : QDate();
}

// idade is in months: 60 to 240 in steps of 12 are the whole years 5 to 20, and 600 is 50 years.
// 66 fails the remainder test, and 252 lies past the range. RotuloFaixa and CondicaoFaixa share
// this test so that label and condition agree.
bool faixaDeAnos(int idade)
{
    return (idade >= 60 && idade <= 240 && idade % 12 == 0) || idade == 600;
}

} // namespace

Tfrm_relatorio_movimentacao::Tfrm_relatorio_movimentacao(QWidget* parent) : TfrmCustomBase(parent)
{
    setObjectName(QStringLiteral("frm_relatorio_movimentacao"));
    setWindowTitle(QStringLiteral("Relatório de Movimentação"));
    mk_data_inicial = componente<QLineEdit>(this, "mk_data_inicial");
    mk_data_final = componente<QLineEdit>(this, "mk_data_final");
    for (QLineEdit* e : {mk_data_inicial, mk_data_final}) {
        e->setInputMask(QStringLiteral("99/99/9999;_"));
        e->setMaximumWidth(100);
        e->installEventFilter(this);
    }
    ck_vacina = componente<QCheckBox>(this, "ck_vacina");
    ck_vacina->setText(QStringLiteral("Vacinas:"));
    edt_vacina = componente<QLineEdit>(this, "edt_vacina");
    edt_vacina->setAccessibleName(QStringLiteral("Vacinas (códigos)"));
    ListaCodigos::Prepara(edt_vacina);
    // A new check box is unchecked and emits no toggled signal, so the edit's disabled state has
    // to be set by hand to match it.
    edt_vacina->setEnabled(false);
    edt_vacina->installEventFilter(this);
    spbtnPesqVacina = botao<QPushButton>(this, "spbtnPesqVacina", QStringLiteral("..."));
    spbtnPesqVacina->setAccessibleName(QStringLiteral("Pesquisar vacina"));
    // A click on the button leaves the focus where it is, so the button itself never takes it from
    // a date edit and sets off the date check.
    spbtnPesqVacina->setFocusPolicy(Qt::NoFocus);
    ck_avancar = componente<QCheckBox>(this, "ck_avancar");
    ck_avancar->setText(QStringLiteral("Avançar Página"));
    ck_boletim = componente<QCheckBox>(this, "ck_boletim");
    ck_boletim->setText(QStringLiteral("Modelo Boletim"));
    auto* ordem = new QGroupBox(QStringLiteral("Ordenar por"), this);
    rd_nome = componente<QRadioButton>(ordem, "rd_nome");
    rd_nome->setText(QStringLiteral("Nome"));
    rd_nome->setChecked(true);
    (new QHBoxLayout(ordem))->addWidget(rd_nome);
    bt_ok = botao<QPushButton>(this, "bt_ok", QStringLiteral("&Imprimir"));
    bt_fechar = botao<QPushButton>(this, "bt_fechar", QStringLiteral("&Fechar"));

    auto* g = new QGridLayout;
    g->addWidget(rotulo(QStringLiteral("Data Inicial:"), mk_data_inicial, this), 0, 0);
    g->addWidget(mk_data_inicial, 0, 1);
    g->addWidget(rotulo(QStringLiteral("Data Final:"), mk_data_final, this), 0, 2);
    g->addWidget(mk_data_final, 0, 3);
    g->addWidget(ck_vacina, 1, 0);
    g->addWidget(edt_vacina, 1, 1, 1, 3);
    g->addWidget(spbtnPesqVacina, 1, 4);
    g->addWidget(ck_avancar, 2, 0, 1, 2);
    g->addWidget(ck_boletim, 2, 2, 1, 2);
    auto* v = new QVBoxLayout(this);
    v->addLayout(g);
    v->addWidget(ordem);
    v->addLayout(linhaDeBotoes({bt_ok, bt_fechar}));

    connect(ck_vacina, &QCheckBox::toggled, this, [this] { TFuncaoGeral::HabilitaEdit(ck_vacina, edt_vacina); });
    connect(spbtnPesqVacina, &QPushButton::clicked, this, &Tfrm_relatorio_movimentacao::spbtnPesqVacinaClick);
    // imprime rethrows EAbort, and an exception must not escape into Qt's event loop, so it ends
    // here without a message.
    connect(bt_ok, &QPushButton::clicked, this, [this] {
        try {
            bt_okClick();
        } catch (const EAbort&) {
        }
    });
    connect(bt_fechar, &QPushButton::clicked, this, [this] { fechaJanela(); });
}

bool Tfrm_relatorio_movimentacao::eventFilter(QObject* watched, QEvent* event)
{
    // F2 in the vaccine edit does what the search button does; returning true keeps the key from
    // the edit.
    if (watched == edt_vacina && event->type() == QEvent::KeyPress
        && static_cast<QKeyEvent*>(event)->key() == Qt::Key_F2) {
        spbtnPesqVacinaClick();
        return true;
    }
    // SaidaReal filters the focus losses that count as leaving the edit. The event still goes to
    // the base class, because the edit needs its own focus handling.
    if ((watched == mk_data_inicial || watched == mk_data_final) && event->type() == QEvent::FocusOut && SaidaReal(event))
        saiDaData(static_cast<QLineEdit*>(watched));
    return TfrmCustomBase::eventFilter(watched, event);
}

// Keeps the period in order while the user types it. An invalid or empty date only brings the
// message and leaves both edits as they are.
void Tfrm_relatorio_movimentacao::saiDaData(QLineEdit* edit)
{
    if (!dataDoTexto(edit->text()).isValid()) {
        TFuncaoGeral::Mensagem(QStringLiteral("Data Inválida!"), edit);
        return;
    }
    const QDate ini = dataDoTexto(mk_data_inicial->text());
    const QDate fim = dataDoTexto(mk_data_final->text());
    // The date just left wins and the other one follows it: with a start on the 20th and an end on
    // the 10th, leaving the start moves the end to the 20th, while leaving the end moves the start
    // to the 10th.
    if (ini.isValid() && fim.isValid() && fim < ini)
        (edit == mk_data_inicial ? mk_data_final : mk_data_inicial)->setText(edit->text());
}

void Tfrm_relatorio_movimentacao::FormShow(QObject* Sender)
{
    TfrmCustomBase::FormShow(Sender);
    TFuncaoGeral::PeriodoMesAtual(mk_data_inicial, mk_data_final, 10);
}

void Tfrm_relatorio_movimentacao::spbtnPesqVacinaClick()
{
    // Also covers F2, which reaches this method through eventFilter: without the check box there
    // is no list to add to.
    if (!ck_vacina->isChecked()) return;
    TfrmPesq_Generica* p = PesqGenerica();
    p->AdicionaColuna(QStringLiteral("COD"), QStringLiteral("Código"), QStringLiteral("C"), 60);
    p->AdicionaColuna(QStringLiteral("NOMEABR"), QStringLiteral("Nome Abreviado"), QString(), 270);
    const QString c = p->Pesquisa(QStringLiteral("Medicamentos"), QStringLiteral("COD"), QStringLiteral("NOMEABR"),
                                  QStringLiteral("select m.cod, m.nomeabr from medic m where vacina = 1 order by nomeabr"), false);
    // An empty result means nothing was chosen, and the codes already typed stay.
    if (!c.isEmpty()) TFuncaoConfig::AcrescentaRetornoPesquisa(edt_vacina, c);
}

void Tfrm_relatorio_movimentacao::bt_okClick()
{
    // Stops before any SQL is built; imprime converts the two dates without testing them again.
    if (TFuncaoGeral::PeriodoInvalido(mk_data_inicial, mk_data_final)) return;
    // The list goes through the shell's parser, which refuses a bad item.
    const QString filtro = TFuncaoGeral::FiltroListaMarcado(ck_vacina, QStringLiteral("c.codvacina"), edt_vacina, false);
    // The bulletin reads vacina_cal2, which has the age column; the plain report reads vacina_cal,
    // whose cod is what vacina_his stores as coddose. imprime reads the columns by position, so
    // their order matters: name, type, code, then age in the bulletin only, and the vaccine's code
    // last. "where 1 = 1" keeps the statement valid with an empty filter.
    if (ck_boletim->isChecked())
        ImprimeBoletim(QStringLiteral("select m.nomeabr, c.tipo, c.cod, c.idade, c.codvacina from vacina_cal2 c "
                                      "inner join medic m on m.cod = c.codvacina where 1 = 1")
                       + filtro + QStringLiteral(" order by m.nomeabr, c.codvacina, c.tipo, c.idade"));
    else
        ImprimeMovimentacao(QStringLiteral("select m.nomeabr, c.tipo, c.cod, c.codvacina from vacina_cal c "
                                           "inner join medic m on m.cod = c.codvacina where 1 = 1")
                            + filtro + QStringLiteral(" order by m.nomeabr, c.codvacina, c.tipo, c.cod"));
}

void Tfrm_relatorio_movimentacao::ImprimeMovimentacao(const QString& sqlLista) { imprime(sqlLista, false); }

void Tfrm_relatorio_movimentacao::ImprimeBoletim(const QString& sqlLista) { imprime(sqlLista, true); }

// Turns an age in months into the printed band: 7 gives "7 Meses", 36 gives "3 Ano", 600 gives "50
// Ano". An age outside the known bands, such as 300, gives "Não Informado", and CondicaoFaixa adds
// no condition for it.
QString Tfrm_relatorio_movimentacao::RotuloFaixa(int idade)
{
    if (idade == 0) return QStringLiteral("Menor de 1 Ano");
    if (idade == 1) return QStringLiteral("1 Mês");
    if (idade >= 2 && idade <= 11) return QStringLiteral("%1 Meses").arg(idade);
    if (idade == 12 || idade == 24 || idade == 36 || idade == 48 || faixaDeAnos(idade) || idade == 720)
        return QStringLiteral("%1 Ano").arg(idade / 12);
    return QStringLiteral("Não Informado");
}

// Returns SQL to append to a where clause and adds its dates to parametros in the order of the
// question marks. The caller must therefore have put the parameters of the preceding text in the
// list already.
QString Tfrm_relatorio_movimentacao::CondicaoFaixa(int idade, int proxima, const QDate& referencia, QVariantList& parametros)
{
    // M(n): the reference date n calendar months back (a shorter month's last day).
    const auto M = [&](int n) { return referencia.addMonths(-n); };
    // de is the larger number of months, hence the earlier date, since BETWEEN needs its lower
    // limit first. entre(4, 3) covers births from four months back to three months back.
    const auto entre = [&](int de, int ate) {
        parametros << M(de) << M(ate);
        return QStringLiteral(" and p.nasc_pacientes between ? and ?");
    };
    const auto antes = [&](int n) {
        parametros << M(n);
        return QStringLiteral(" and p.nasc_pacientes < ?");
    };
    // Under one year: born after the day twelve months before the reference date.
    if (idade == 0) {
        parametros << M(12);
        return QStringLiteral(" and p.nasc_pacientes > ?");
    }
    if (idade >= 1 && idade <= 11) return entre(idade + 1, idade);
    // Bands of one year: 24 covers births from 36 months back to 24 months back.
    if (idade == 12 || idade == 24 || idade == 36 || idade == 48) return entre(idade + 12, idade);
    // From five years on, the band reaches to the age of the following entry: 60 followed by 120
    // covers births from 120 months back to 60 months back. With no following entry proxima is -1,
    // and the band has no upper age.
    if (faixaDeAnos(idade)) return proxima >= idade ? entre(proxima, idade) : antes(idade - 1);
    if (idade == 720) return antes(719);
    return QString();
}

void Tfrm_relatorio_movimentacao::imprime(const QString& sqlLista, bool boletim)
{
    try {
        // Both report windows are handled through the base type, so everything below serves either
        // model.
        std::unique_ptr<Tfrm_rel_movimentacao> rel = boletim ? std::make_unique<Tfrm_rel_movimento2>()
                                                             : std::make_unique<Tfrm_rel_movimentacao>();
        if (ck_avancar->isChecked()) rel->QRGroup1->Header().ForceNewPage = true;
        rel->data_inicial->Text = mk_data_inicial->text();
        rel->data_final->Text = mk_data_final->text();
        const QDate inicial = TFuncaoGeral::TextoParaData(mk_data_inicial->text());
        const QDate final_ = TFuncaoGeral::TextoParaData(mk_data_final->text());
        TFuncaoConfig::GravaComandoSQL(sqlLista, windowTitle());
        // The list and the counts are read through this one transaction.
        auto tr = dmConexao->SQLConexao.startReadTransaction();
        const QList<QVariantList> entradas = tr->select(sqlLista);
        if (entradas.isEmpty()) {
            TFuncaoGeral::Mensagem(QStringLiteral("Sem dados para emitir."));
            return;
        }
        TClientDataSet* ds = rel->cdsPrincipal;
        // The fields have to exist before the first Append.
        DefineCamposMovimentacao(ds);
        // Ages are measured at the session date, not at the end of the chosen period.
        const QDate referencia = TFuncaoGeral::DataSessao();
        for (int i = 0; i < entradas.size(); ++i) {
            const QVariantList& e = entradas[i];
            const int tipo = e[1].toInt();
            int qtd = 0;
            QString rotulo;
            if (boletim) {
                // The doses of the entry's vaccine and dose kind, through the
                // card-calendar entry each was given under.
                const int idade = e[3].toInt();
                // The list is sorted by age within a vaccine and type, so the next row supplies
                // the end of a band in years; -1 marks the last row.
                const int proxima = i + 1 < entradas.size() ? entradas[i + 1][3].toInt() : -1;
                // The vaccine's code, the type and the period fill the first four question marks;
                // CondicaoFaixa then adds none, one or two dates for the text it returns.
                QVariantList par{e[4], tipo, inicial, final_};
                const QString faixa = CondicaoFaixa(idade, proxima, referencia, par);
                qtd = tr->selectValue(QStringLiteral("select count(*) from vacina_his vh "
                                                     "inner join vacina_cal c on c.cod = vh.coddose "
                                                     "inner join pacientes p on p.codi_pacientes = vh.codpac "
                                                     "where c.codvacina = ? and c.tipo = ? and vh.data between ? and ?")
                                          + faixa,
                                      par)
                          .toInt();
                rotulo = RotuloFaixa(idade);
            } else {
                // Here the entry is the very one the dose was recorded under, so its code is
                // enough and no join is needed.
                qtd = tr->selectValue(QStringLiteral("select count(*) from vacina_his where coddose = ? and data between ? and ?"),
                                      {e[2], inicial, final_})
                          .toInt();
            }
            ds->Append();
            // The vaccine's code is the list's last column.
            ds->SetValue(QStringLiteral("CODVAC"), e.constLast());
            ds->SetValue(QStringLiteral("NOMEABR"), e[0].toString());
            // A null type reads as 0; a type outside the known range gets the fallback text
            // instead of reaching Nome.
            ds->SetValue(QStringLiteral("DOSE"), tipo >= TTiposDose::Primeiro && tipo <= TTiposDose::Ultimo
                                                     ? TTiposDose::Nome(tipo)
                                                     : QStringLiteral("Não Informado"));
            ds->SetValue(QStringLiteral("IDADE"), rotulo);
            ds->SetValue(QStringLiteral("QTD"), qtd);
            ds->Post();
        }
        // Appending leaves the dataset on its last row, so it goes back to the first before the
        // preview.
        ds->First();
        TFuncaoConfig::VisualizaRelatorio(*rel);
    } catch (const EAbort&) {
        // An abort is passed on unreported; other standard exceptions are shown under the window's
        // title.
        throw;
    } catch (const std::exception& e) {
        TFuncaoGeral::TrataErro(windowTitle(), QString::fromUtf8(e.what()));
    }
}
